#pragma once
// The invoice report: the stored invoices of a period in one currency (optionally of one
// customer and one payment kind), listed one by one or summed per customer or per
// customer and month, shown in the report preview from the templates "fv_report_details"
// (the list) and "fv_report_sum" (the sums), or their "_mtrx" twins on a station that
// prints in text mode. The rows are read from FV_RAPORT; a correction counts with its
// differences.

#include <QList>
#include <QString>

#include "core/vykPlatform.h"
#include "core/decimal/Decimal.h"
#include "printouts/engine/vykReport.h"

class TWeightOpt;

class TInvoiceReportItem
{
public:
    QString CustomerName; // KLIENT_NAZWA
    int YearNo = 0;       // ROK
    int MonthNo = 0;      // MIESIAC
    QString Number;       // NR_FAKTURY
    TDateTime InvoiceDate = 0;
    int PaymentKind = 0;
    int PaymentDays = 0;
    TDecimal NetSum;
    TDecimal VatSum;
    TDecimal GrossSum;

    // "2024-03"; empty when the year or the month is not above 0.
    QString GetYearMonthText() const;
    QString GetDateText() const;
    // The invoice date, or for a transfer the date plus the days of payment.
    QString GetPaymentDateText() const;
    QString GetGrossText() const;
    QString GetNetText() const;
    QString GetVatText() const;
};

// Results of TInvoiceReport::Execute.
enum TInvoiceReportResult { irShown = 1, irNoData = -1, irDbError = -2 };

class TInvoiceReport : public vykreport::IReportHost
{
public:
    explicit TInvoiceReport(TWeightOpt *Options);

    TDateTime DateFrom = 0;
    TDateTime DateTo = 0;
    int ReportType = -1; // 0 detailed, 1 per customer, 2 per customer and month
    int CustomerId = 0;
    int PaymentKind = -1;
    int CurrencyIndex = 0;
    QString CustomerName;
    QString PaymentKindName;
    QList<TInvoiceReportItem> Items;

    // The rows read (0 when none or after a database error, whose text is LastError).
    int LoadData();
    // Reads the rows and shows the report: irShown, irNoData (no rows, or no template),
    // or irDbError.
    int Execute();
    // Reads the rows and lays the report out without showing it (for printing to a file
    // and for checks); the same results.
    int Prepare();
    // The template the last call used or looked for.
    QString TemplatePath() const;

    QString GetSumNetText() const;
    QString GetSumVatText() const;
    QString GetSumGrossText() const;

    void ReportBeginDoc(vykreport::TReport &Report);
    // The template's variables by name (letter case ignored); false for a name not known.
    bool ReportGetValue(const QString &Name, QVariant &Value) const;
    void BeginDocument(vykreport::TReport &Report) override { ReportBeginDoc(Report); }
    bool GetValue(const QString &Name, QVariant &Value) override { return ReportGetValue(Name, Value); }

    vykreport::TReport Report;
    vykreport::TUserDataset Rows;
    QString LastError;

private:
    TWeightOpt *m_options;
};
