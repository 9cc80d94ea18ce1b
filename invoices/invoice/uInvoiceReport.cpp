/*
 * Builds the invoice report from the rows of the database procedure FV_RAPORT and shows it in the
 * preview. ReportType picks the statement, the template and some of the texts: 0 lists invoices, 1
 * totals them by customer, 2 by customer and month. Execute calls Prepare, which loads Items,
 * loads the template and lays it out; during the layout the report calls back into ReportBeginDoc
 * for the row count and ReportGetValue for the texts. Items and the Rows cursor are shared by
 * these steps, so the filters must be set before Prepare and Items must stay unchanged until the
 * layout is done.
 */
#include "invoices/invoice/uInvoiceReport.h"

#include <QFileInfo>

#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "dictionaries/modCustomer.h"
#include "invoices/invoice/InvoiceDbFields.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"

namespace {

QString shortDate(TDateTime value) { return FormatDateRegional(DelphiToQDateTime(value).date()); }

// Gives the SQL for a report type, or an empty string for an unknown one, which LoadData takes as
// nothing to read. All three statements return the columns that LoadData reads; a column with no
// meaning for the type is filled with a constant (0, '' or current_date), so one reading loop
// serves them all.
QString statement(int type)
{
    // The filters go into the procedure as parameters, so the sums of types 1 and 2 are taken over
    // rows that are already filtered.
    const QString from =
        QStringLiteral(" from FV_RAPORT(:DATA_OD, :DATA_DO, :ID_KLIENT_IN, :FORMA_PLATNOSCI_IN, :ID_WALUTA_IN) ");
    switch (type) {
    case 0:
        return QStringLiteral("select nr_faktury, data_faktury, forma_zaplaty, przelew_dni, klient_nazwa, klient_adres, "
                              "0 as rok, 0 as miesiac, suma_netto, suma_vat, suma_do_zaplaty") +
               from;
    case 1:
        return QStringLiteral("select sum(suma_netto) as suma_netto, sum(suma_vat) as suma_vat, "
                              "sum(suma_do_zaplaty) as suma_do_zaplaty, klient_nazwa, klient_adres, 0 as rok, "
                              "0 as miesiac, '' as nr_faktury, current_date as data_faktury, 0 as forma_zaplaty, "
                              "0 as przelew_dni") +
               from + QStringLiteral("group by klient_nazwa, klient_adres");
    case 2:
        // Grouping includes id_klient, so two customers with the same name and address stay on
        // separate rows here, whereas type 1 merges them.
        return QStringLiteral("select sum(suma_netto) as suma_netto, sum(suma_vat) as suma_vat, "
                              "sum(suma_do_zaplaty) as suma_do_zaplaty, extract(year from data_faktury) as rok, "
                              "extract(month from data_faktury) as miesiac, id_klient, klient_nazwa, klient_adres, "
                              "'' as nr_faktury, current_date as data_faktury, 0 as forma_zaplaty, 0 as przelew_dni") +
               from +
               QStringLiteral("group by id_klient, klient_nazwa, klient_adres, rok, miesiac order by klient_nazwa %1, "
                              "rok, miesiac")
                   .arg(TModuleCustomer::GetCollation());
    default:
        return QString();
    }
}

} // namespace

// ---- one row ------------------------------------------------------------------------

QString TInvoiceReportItem::GetYearMonthText() const
{
    // Types 0 and 1 select 0 for both year and month, which gives an empty text here instead of
    // "0-00".
    if (YearNo <= 0 || MonthNo <= 0)
        return QString();
    // The month is padded to two digits: year 2024 and month 3 give "2024-03".
    return QStringLiteral("%1-%2").arg(YearNo).arg(MonthNo, 2, 10, QLatin1Char('0'));
}

QString TInvoiceReportItem::GetDateText() const { return shortDate(InvoiceDate); }

QString TInvoiceReportItem::GetPaymentDateText() const
{
    // A TDateTime counts in days, so adding PaymentDays moves the date by whole days: an invoice
    // of 20 March with 14 days is due on 3 April. With a payment kind of 0 or less the days are
    // ignored and the invoice date is the due date.
    return shortDate(PaymentKind <= 0 ? InvoiceDate : InvoiceDate + PaymentDays);
}

QString TInvoiceReportItem::GetGrossText() const { return GrossSum.Format(2); }
QString TInvoiceReportItem::GetNetText() const { return NetSum.Format(2); }
QString TInvoiceReportItem::GetVatText() const { return VatSum.Format(2); }

// ---- the report ---------------------------------------------------------------------

TInvoiceReport::TInvoiceReport(TWeightOpt *Options) : m_options(Options) {}

// Reads the rows for the current filters into Items and returns their number. 0 means no rows, an
// unknown report type or a database error; only the error leaves a text in LastError, and Prepare
// relies on that to tell them apart.
int TInvoiceReport::LoadData()
{
    Items.clear();
    LastError.clear();
    const QString sql = statement(ReportType);
    if (sql.isEmpty())
        return 0;
    TDbTransaction t;
    InitTransaction(&t);
    // Declared after the transaction, so it is destroyed before the transaction it works in.
    TDbQuery q;
    const auto outcome = RunDbOperation(&t, false, [&] {
        PrepareQuery(&q, &t, sql);
        SetParamDelphiDateTime(q.ParamByName(QStringLiteral("DATA_OD")), DateFrom);
        SetParamDelphiDateTime(q.ParamByName(QStringLiteral("DATA_DO")), DateTo);
        q.ParamByName(QStringLiteral("ID_KLIENT_IN")).SetAsInteger(CustomerId);
        q.ParamByName(QStringLiteral("FORMA_PLATNOSCI_IN")).SetAsInteger(PaymentKind);
        q.ParamByName(QStringLiteral("ID_WALUTA_IN")).SetAsInteger(CurrencyIndex);
        for (q.Open(); !q.Eof(); q.Next()) {
            TInvoiceReportItem i;
            i.CustomerName = invoicedb::Text(q, "KLIENT_NAZWA");
            i.YearNo = invoicedb::Int(q, "ROK");
            i.MonthNo = invoicedb::Int(q, "MIESIAC");
            i.Number = invoicedb::Text(q, "NR_FAKTURY");
            i.InvoiceDate = invoicedb::Date(q, "DATA_FAKTURY");
            i.PaymentKind = invoicedb::Int(q, "FORMA_ZAPLATY");
            i.PaymentDays = invoicedb::Int(q, "PRZELEW_DNI");
            i.NetSum = invoicedb::Dec(q, "SUMA_NETTO");
            i.VatSum = invoicedb::Dec(q, "SUMA_VAT");
            i.GrossSum = invoicedb::Dec(q, "SUMA_DO_ZAPLATY");
            Items << i;
        }
        q.Close();
        return true;
    });
    if (outcome.Failed) {
        LastError = outcome.Message;
        // An error in the middle of the loop leaves the rows read so far; they are dropped so that
        // no partial report can be laid out.
        Items.clear();
        return 0;
    }
    return int(Items.size());
}

// Types 1 and 2 share the summary template; they differ in the month column, which stays blank for
// type 1. Outside graphic mode the name gets a suffix, so type 2 then uses "fv_report_sum_mtrx".
QString TInvoiceReport::TemplatePath() const
{
    const bool graphic = TicketPrintSettings.IsGraphicMode;
    QString name = ReportType == 0 ? QStringLiteral("fv_report_details") : QStringLiteral("fv_report_sum");
    if (!graphic)
        name += QStringLiteral("_mtrx");
    return JoinPath(PrinterTemplateFolder(), vykreport::TemplateFileName(name));
}

// Loads the data and lays the report out without showing it. The data comes first, so with no rows
// or a database error the Report object is left untouched. irNoData is also the result when the
// template file is absent or cannot be loaded.
int TInvoiceReport::Prepare()
{
    if (LoadData() == 0)
        return LastError.isEmpty() ? irNoData : irDbError;
    const QString path = TemplatePath();
    if (!QFileInfo(path).isFile())
        return irNoData;
    Report.Clear();
    if (!Report.LoadFromFile(path))
        return irNoData;
    Report.DotMatrix = !TicketPrintSettings.IsGraphicMode;
    // The report keeps a pointer to this object for its callbacks, so this object must live as
    // long as the report is in use.
    Report.Host = this;
    Report.Name = QStringLiteral("Faktury - raport");
    Report.UnbindDatasets();
    // The name must equal the one ReportBeginDoc gives the band, since it links the band to Rows.
    Report.BindDataset(QStringLiteral("InvoiceReportItems"), &Rows);
    // Execute turns this 0 into irShown; a direct caller of Prepare receives the 0 itself.
    if (!Report.PrepareReport())
        return 0;
    return irShown;
}

int TInvoiceReport::Execute()
{
    const int r = Prepare();
    if (r == irShown) {
        vykreport::TPrintSettings settings;
        settings.JobName = Report.Name;
        vykreport::TFormReportPreview::Execute(Report, vykreport::TPreviewButtons::Full, settings);
        return irShown;
    }
    return r == 0 ? irShown : r; // a report that cannot be laid out shows nothing, and says nothing
}

// Makes the item band repeat once for each entry of Items. Rows carries no data, only a position
// from 0 to the count less one, which ReportGetValue uses as the index into Items. A template
// without a master data band of this name is left as it is.
void TInvoiceReport::ReportBeginDoc(vykreport::TReport &Report)
{
    vykreport::TReportBand *band = Report.FindBand(QStringLiteral("MasterDataItems"));
    if (!band || band->BandKind != vykreport::TBandKind::MasterData)
        return;
    Rows.SetRangeCount(int(Items.size()));
    band->Dataset = QStringLiteral("InvoiceReportItems");
    band->Rows = int(Items.size());
}

namespace {

// Adds one amount, chosen by the member pointer, over all the items. The stored values are summed
// and only the total is formatted to 2 decimals. The totals therefore cover the whole report,
// whichever row is current.
TDecimal sumOf(const QList<TInvoiceReportItem> &items, TDecimal TInvoiceReportItem::*field)
{
    TDecimal s;
    for (const TInvoiceReportItem &i : items)
        s += i.*field;
    return s;
}

} // namespace

QString TInvoiceReport::GetSumNetText() const { return sumOf(Items, &TInvoiceReportItem::NetSum).Format(2); }
QString TInvoiceReport::GetSumVatText() const { return sumOf(Items, &TInvoiceReportItem::VatSum).Format(2); }
QString TInvoiceReport::GetSumGrossText() const { return sumOf(Items, &TInvoiceReportItem::GrossSum).Format(2); }

// Supplies the text for a name used in the template, matched without regard to case. F_ names
// serve the report as a whole, H_ names the column headings and V_ names the current row. An
// unknown name returns false and leaves Value unchanged.
bool TInvoiceReport::ReportGetValue(const QString &Name, QVariant &Value) const
{
    const QString n = Name.toUpper();
    const int row = Rows.RecNo();
    // Outside the rows there is no current item; the V_ names then give an empty text instead of
    // reading past the list.
    const TInvoiceReportItem *item = row >= 0 && row < Items.size() ? &Items[row] : nullptr;
    auto dt = [](TDateTime v) { return FormatDateTimeRegional(DelphiToQDateTime(v)); };
    if (n == QLatin1String("F_REP_TITLE")) {
        QString t = ReportType == 0 ? QStringLiteral("Faktury - raport szczegółowy za okres od %1 do %2")
                                    : QStringLiteral("Faktury - raport sumaryczny za okres od %1 do %2");
        // Both dates are put in by one call, so the text of the first is not searched for the
        // second's place marker.
        t = t.arg(dt(DateFrom), dt(DateTo));
        if (!PaymentKindName.isEmpty())
            t += QStringLiteral("  (%1)").arg(PaymentKindName);
        const QString currency[] = {strtxtInvoicePLN, strtxtInvoiceEUR, strtxtInvoiceGBP};
        // The check keeps the index within the three texts; any other CurrencyIndex adds no
        // currency to the title.
        if (CurrencyIndex >= 0 && CurrencyIndex <= 2)
            t += currency[CurrencyIndex];
        Value = t;
    } else if (n == QLatin1String("F_REP_SUBTITLE")) {
        Value = CustomerId > 0 ? QStringLiteral("dla %1").arg(CustomerName) : QString();
    } else if (n == QLatin1String("F_REP_PAGE_NBR")) {
        Value = QStringLiteral("Strona");
    } else if (n == QLatin1String("F_REP_DATE")) {
        Value = QStringLiteral("Data wydruku: %1").arg(FormatDateTimeRegional(QDateTime::currentDateTime()));
    } else if (n == QLatin1String("H_LP")) {
        Value = QStringLiteral("Lp.");
    } else if (n == QLatin1String("H_CUSTOMER_NAME")) {
        Value = QStringLiteral("Nabywca/Dostawca");
    } else if (n == QLatin1String("H_FV_NBR")) {
        Value = QStringLiteral("Nr dokumentu");
    } else if (n == QLatin1String("H_YEAR_MONTH")) {
        Value = ReportType == 2 ? QStringLiteral("Miesiąc") : QString();
    } else if (n == QLatin1String("H_FV_DATE")) {
        Value = QStringLiteral("Data dokumentu");
    } else if (n == QLatin1String("H_FV_PAYMENT_DATE")) {
        Value = QStringLiteral("Termin płatności");
    } else if (n == QLatin1String("H_VALUE_GROSS")) {
        Value = QStringLiteral("Wartość brutto");
    } else if (n == QLatin1String("H_VALUE_NET")) {
        Value = QStringLiteral("Wartość netto");
    } else if (n == QLatin1String("H_VALUE_VAT")) {
        Value = QStringLiteral("Wartość VAT");
    } else if (n == QLatin1String("V_CUSTOMER_NAME")) {
        Value = item ? item->CustomerName : QString();
    } else if (n == QLatin1String("V_FV_NBR")) {
        Value = item ? item->Number : QString();
    } else if (n == QLatin1String("V_YEAR_MONTH")) {
        Value = item ? item->GetYearMonthText() : QString();
    } else if (n == QLatin1String("V_FV_DATE")) {
        Value = item ? item->GetDateText() : QString();
    } else if (n == QLatin1String("V_FV_PAYMENT_DATE")) {
        Value = item ? item->GetPaymentDateText() : QString();
    } else if (n == QLatin1String("V_VALUE_GROSS")) {
        Value = item ? item->GetGrossText() : QString();
    } else if (n == QLatin1String("V_VALUE_NET")) {
        Value = item ? item->GetNetText() : QString();
    } else if (n == QLatin1String("V_VALUE_VAT")) {
        Value = item ? item->GetVatText() : QString();
    } else if (n == QLatin1String("F_REP_SUMMARY")) {
        Value = QStringLiteral("Podsumowanie");
    } else if (n == QLatin1String("F_REP_SUM_NET_TXT")) {
        Value = QStringLiteral("Suma netto");
    } else if (n == QLatin1String("F_REP_SUM_NET_VAL")) {
        Value = GetSumNetText();
    } else if (n == QLatin1String("F_REP_SUM_VAT_TXT")) {
        Value = QStringLiteral("Suma VAT");
    } else if (n == QLatin1String("F_REP_SUM_VAT_VAL")) {
        Value = GetSumVatText();
    } else if (n == QLatin1String("F_REP_SUM_GROSS_TXT")) {
        Value = QStringLiteral("Suma brutto");
    } else if (n == QLatin1String("F_REP_SUM_GROSS_VAL")) {
        Value = GetSumGrossText();
    } else {
        return false;
    }
    return true;
}
