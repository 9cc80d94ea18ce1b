// The two stock printouts of TModuleStore: the stock report (stores with their
// products, at a date or over a period) and the document of one operation.
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/DecimalDb.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReport.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"
#include "stock/store/modStore.h"

using namespace vykreport;

namespace {

// The amount memos of the two report templates, named as the layouts name them.
const QSet<QString> &AmountMemos()
{
    // The set is built on the first call and kept for later lookups. A name must match the
    // layout's memo name exactly, case included: a memo renamed or added in a template without its
    // entry here keeps the number format of the layout.
    static const QSet<QString> names = {
        QStringLiteral("MemoPrzyjecie"),         QStringLiteral("MemoWydanie"),
        QStringLiteral("MemoStan"),              QStringLiteral("MemoPrzyjecieD"),
        QStringLiteral("MemoWydanieD"),          QStringLiteral("MemoStanD"),
        QStringLiteral("MemoPrzyjecieWazenia"),  QStringLiteral("MemoWydanieWazenia"),
        QStringLiteral("MemoStanWazenia"),       QStringLiteral("MemoPrzyjecieReczne"),
        QStringLiteral("MemoWydanieReczne"),     QStringLiteral("MemoStanReczne"),
        QStringLiteral("MemoPrzyjecieWazeniaD"), QStringLiteral("MemoWydanieWazeniaD"),
        QStringLiteral("MemoStanWazeniaD"),      QStringLiteral("MemoPrzyjecieReczneD"),
        QStringLiteral("MemoWydanieReczneD"),    QStringLiteral("MemoStanReczneD"),
        QStringLiteral("MemoPrzyjecieFooter"),   QStringLiteral("MemoWydanieFooter"),
        QStringLiteral("MemoStanFooter"),        QStringLiteral("MemoPrzyjecieWazFooter"),
        QStringLiteral("MemoWydanieWazFooter"),  QStringLiteral("MemoStanWazFooter"),
        QStringLiteral("MemoPrzyjecieRFooter"),  QStringLiteral("MemoWydanieRFooter"),
        QStringLiteral("MemoStanRFooter"),
    };
    return names;
}

// The stock report's events: the product band hides when only stores are asked, and
// the amount memos print with the decimals of the station's unit.
class TStoreReportHost : public IReportHost
{
public:
    // Set from the caller's choice before the report is prepared. The product rows are read from
    // the database either way; this flag only decides whether their band shows.
    bool OnlyStores = false;
    // The station's unit index, 0 when there are no options. It only picks the decimals: the
    // amounts must already be in that unit, which the database sees to through the JEDNOSTKA flag.
    int MassUnitIdx = 0;

    void BeforePrint(TReportObject &Object) override
    {
        // Kind is tested before each cast because static_cast checks nothing at run time. Bands
        // leave here, so the memo test below sees only the other objects.
        if (Object.Kind == TObjectKind::Band) {
            auto &band = static_cast<TReportBand &>(Object);
            // Visible is assigned both ways, so the result does not depend on what the template
            // stored for the band. Other bands keep their own setting.
            if (band.Name == QLatin1String("DetailData1") && band.BandKind == TBandKind::DetailData)
                band.Visible = !OnlyStores;
            return;
        }
        // Only text objects listed in AmountMemos get a new format; captions, dates and other
        // texts stay as the layout has them.
        if (Object.Kind == TObjectKind::Text && AmountMemos().contains(Object.Name))
            static_cast<TReportItem &>(Object).DisplayFormat = MemoFormat(MassUnitIdx);
    }

    // Index 1 gives three decimals, 2 gives two, anything else none. A stock of 12340 kg reaches
    // the report as 12.34 tonnes for index 1 or 2 and prints with the digits 12.340 or 12.34; for
    // index 0 it arrives as 12340 and prints whole.
    static QString MemoFormat(int UnitIdx)
    {
        return UnitIdx == 1 ? QStringLiteral("%2.3f") : UnitIdx == 2 ? QStringLiteral("%2.2f") : QStringLiteral("%2.0f");
    }
};

// The amounts of the store rows that the footers total.
const QStringList &TotalFields()
{
    // Each name serves three times: as the column read from the store query, as the key of the
    // running total, and, in lower case behind "sum_", as the report variable. STAN_MAG_NETTO
    // becomes sum_stan_mag_netto and SUM_WAZENIA becomes sum_sum_wazenia, so a change here also
    // touches the query and the templates.
    static const QStringList fields = {
        QStringLiteral("STAN_MAG_NETTO"),      QStringLiteral("STAN_WYDANIE_NETTO"), QStringLiteral("STAN_PRZYJECIE_NETTO"),
        QStringLiteral("SUM_PRZYJECIE_WAZ"),   QStringLiteral("SUM_PRZYJECIE_RECZNE"), QStringLiteral("SUM_WYDANIE_WAZ"),
        QStringLiteral("SUM_WYDANIE_RECZNE"),  QStringLiteral("SUM_WAZENIA"),        QStringLiteral("SUM_RECZNE"),
    };
    return fields;
}

// The rows of an open query into a report's row source.
void FillTable(TTableDataset &Table, TDbQuery &Query)
{
    // The field names are taken only once, so the method can be called again to append the rows of
    // the next query. Rows are stored by column position, so later queries must have the same
    // columns in the same order.
    if (Table.Fields().isEmpty())
        Table.SetFields(Query.FieldNames());
    // Reads from the query's current row to its end; an empty result adds no row but still leaves
    // the field names set.
    for (; !Query.Eof(); Query.Next()) {
        QVariantList row;
        for (int i = 0; i < Query.FieldCount(); ++i)
            row << Query.Fields(i).AsVariant();
        Table.AddRow(row);
    }
}

QString UserSignature()
{
    const TUser &u = CurrentUserOrDefault();
    // Last name first. The trim removes the separating space when one of the two names is empty.
    return (u.LastName + QLatin1Char(' ') + u.FirstName).trimmed();
}

// The prepared report to the preview, to a PDF file, or straight to the printer.
bool Output(TReport &Report, bool Preview, const QString &PdfFile)
{
    // Both the PDF export and the preview need the prepared pages, so nothing is shown or written
    // when preparing fails.
    if (!Report.PrepareReport())
        return false;
    // A file name wins over Preview: the stock report passes Preview as true and still goes to the
    // file when one is given.
    if (!PdfFile.isEmpty())
        return ExportPdf(Report.Prepared(), PdfFile, Report.Name);
    if (Preview) {
        // The preview counts as success whatever the user does in it; the other two ways return
        // the result of the export or of the printing.
        TFormReportPreview::Execute(Report, TPreviewButtons::Full, TPrintSettings());
        return true;
    }
    TPrintSettings s;
    s.JobName = Report.Name;
    return PrintReport(Report, s);
}

} // namespace

// Works in three steps: read the stores, then the products of each, into memory; load the template
// and bind the rows to it; hand the report to Output. The database work is over before the
// template is loaded.
bool TModuleStore::PrintStoreReport(int StoreId, bool OnlyStores, bool Details, bool WithZero, const QDateTime &To,
                                    const QDateTime &From, const QString &PdfFile)
{
    // The detailed report has a layout of its own, and the same Details flag goes to the database
    // as SZCZEGOL, so layout and amounts agree.
    const QString path = JoinPath(PrinterTemplateFolder(),
                                  TemplateFileName(Details ? QStringLiteral("rep_store_det") : QStringLiteral("rep_store")));
    TStoreReportHost host;
    host.OnlyStores = OnlyStores;
    host.MassUnitIdx = m_options ? m_options->MassUnitIdx : 0;
    // The template is checked before a transaction is made, so a missing one costs no database
    // read, and the message names the path that was looked for.
    if (!QFileInfo(path).isFile()) {
        LastError = FormatText(strtxtStockReportNoTemplate, {path});
        return false;
    }
    TTableDataset stores, products;
    // Sums over all stores read, keyed by the names of TotalFields. With no stores it stays empty,
    // and value() then gives a default TDecimal for each footer.
    QHash<QString, TDecimal> totals;
    // Stores and products are read in the same transaction; an error in either ends the method
    // with false before a report is made.
    auto t = NewTransaction();
    if (!RunDbOperation(t.get(), false, [&] {
        // The five parameters that both procedures share, kept in one place so that stores and
        // products are asked for the same dates, unit and detail. The store parameter is bound
        // apart, as its name differs: ID_MAGAZYN_IN for the stores, ID_MAG for the products.
        auto bindCommon = [&](TDbQuery &q) {
            SetParamDateTime(q.ParamByName(QStringLiteral("DATA_OD")), From);
            SetParamDateTime(q.ParamByName(QStringLiteral("DATA_DO")), To);
            q.ParamByName(QStringLiteral("STAN_0")).SetAsInteger(WithZero ? 1 : 0);
            q.ParamByName(QStringLiteral("SZCZEGOL")).SetAsInteger(Details ? 1 : 0);
            q.ParamByName(QStringLiteral("JEDNOSTKA")).SetAsInteger(UnitFlag());
        };
        TDbQuery master;
        PrepareQuery(&master, t.get(),
                     QStringLiteral("select id_mag, nazwa, stan_mag_netto, stan_wydanie_netto, stan_przyjecie_netto, "
                                    "sum_przyjecie_waz, sum_przyjecie_reczne, sum_wydanie_waz, sum_wydanie_reczne, "
                                    "sum_wazenia, sum_reczne from PR_MAGAZYNY_RAPORT(:data_od, :data_do, "
                                    ":id_magazyn_in, :stan_0, :szczegol, :jednostka)"));
        bindCommon(master);
        master.ParamByName(QStringLiteral("ID_MAGAZYN_IN")).SetAsInteger(StoreId);
        master.Open();
        // The ids are collected first so that the store query can be closed before the product
        // query runs once for each store.
        QList<int> storeIds;
        stores.SetFields(master.FieldNames());
        for (; !master.Eof(); master.Next()) {
            QVariantList row;
            for (int i = 0; i < master.FieldCount(); ++i)
                row << master.Fields(i).AsVariant();
            // The row goes into the table with all its columns, while the id and the amounts are
            // read again by name for the product queries and the totals.
            stores.AddRow(row);
            storeIds << master.FieldByName(QStringLiteral("ID_MAG")).AsInteger();
            for (const QString &f : TotalFields())
                totals[f] += DecimalFromDb(master.FieldByName(f));
        }
        master.Close();
        TDbQuery detail;
        PrepareQuery(&detail, t.get(),
                     QStringLiteral("select id, id_magazyn, nazwa, stan_mag_netto, stan_wydanie_netto, "
                                    "stan_przyjecie_netto, sum_przyjecie_waz, sum_przyjecie_reczne, sum_wydanie_waz, "
                                    "sum_wydanie_reczne, sum_wazenia, sum_reczne from PR_MAGAZYN_RAPORT(:data_od, "
                                    ":data_do, :id_mag, :stan_0, :szczegol, :jednostka)"));
        // The product query is prepared once and run for each store in the order of the store
        // rows. It is closed before its parameters change, and its rows are appended to one table,
        // where id_magazyn tells which store a row belongs to.
        for (int id : storeIds) {
            detail.Close();
            bindCommon(detail);
            detail.ParamByName(QStringLiteral("ID_MAG")).SetAsInteger(id);
            detail.Open();
            FillTable(products, detail);
        }
        detail.Close();
        if (products.Fields().isEmpty())
            products.SetFields(detail.FieldNames());
        return true;
    }).Keep(LastError))
        return false;

    TReport report;
    if (!report.LoadFromFile(path)) {
        LastError = report.LastError();
        return false;
    }
    report.Name = strtxtStoreReportTitle;
    // The report works with the addresses of the host and the two tables. They are locals declared
    // before it, so they are destroyed after it; keep that order.
    report.Host = &host;
    report.BindDataset(QStringLiteral("frxDSStores"), &stores);
    report.BindDataset(QStringLiteral("frxDSReport"), &products);
    // Added to the amount headers, as in " [kg]"; without options the brackets stay empty.
    const QString unit = QStringLiteral(" [") + (m_options ? m_options->GetMassUnitName() : QString()) + QLatin1Char(']');
    report.SetVariable(QStringLiteral("txt_report_title"), strtxtStoreReportTitle);
    // A valid From makes the title line a period from From to To; otherwise the report is titled
    // as the state for the day To.
    report.SetVariable(QStringLiteral("txt_report_date"),
                       From.isValid() ? FormatText(strtxtStoreReportPeriod,
                                                   {FormatDateTimeRegional(From), FormatDateTimeRegional(To)})
                                      : strtxtStoreReportForDay + FormatDateTimeRegional(To));
    report.SetVariable(QStringLiteral("magazyn_header"), strtxtStoreReportProduct);
    report.SetVariable(QStringLiteral("przyjecie_header"), strtxtStoreReportStateIn + unit);
    report.SetVariable(QStringLiteral("wydanie_header"), strtxtStoreReportStateOut + unit);
    report.SetVariable(QStringLiteral("stan_header"), strtxtStoreReportState + unit);
    if (Details) {
        for (const char *n : {"przyjecie_header_1", "wydanie_header_1", "stan_header_1"})
            report.SetVariable(QLatin1String(n), strtxtStoreReportStateIn_1);
        for (const char *n : {"przyjecie_header_2", "wydanie_header_2", "stan_header_2"})
            report.SetVariable(QLatin1String(n), strtxtStoreReportStateIn_2);
    }
    // The footers' totals, as numbers: the amount memos format them like the rows.
    for (const QString &f : TotalFields())
        report.SetVariable(QStringLiteral("sum_") + f.toLower(), QVariant::fromValue(totals.value(f)));
    report.SetVariable(QStringLiteral("txt_user"), strtxtStoreReportPrintBy + UserSignature());
    report.SetVariable(QStringLiteral("txt_date_now"),
                       strtxtStoreReprotPrintDate + FormatDateTimeRegional(QDateTime::currentDateTime()));
    // Preview is fixed to true, so this report goes to the preview or to a PDF, never straight to
    // the printer.
    return Output(report, true, PdfFile);
}

// One procedure call returns the whole document as output parameters, which become the variables
// of the template. There are no rows to bind, so no dataset or host is needed.
bool TModuleStore::PrintOperation(int OperationId, int WeighingId, bool Preview, const QString &PdfFile)
{
    const QString path = JoinPath(PrinterTemplateFolder(), TemplateFileName(QStringLiteral("rep_store_oper")));
    if (!QFileInfo(path).isFile()) {
        LastError = FormatText(strtxtStockReportNoTemplate, {path});
        return false;
    }
    // Declared outside the database operation because it is filled inside it and printed after it.
    TReport report;
    auto t = NewTransaction();
    // A template that does not load rolls the read back.
    const TDbOutcome<bool> filled = RunDbOperationCommitIf(t.get(), false, [](bool loaded) { return loaded; }, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, t.get(), QStringLiteral("PR_MAGAZYN_DANE_RAPORT"));
        p.ParamByName(QStringLiteral("ID_OPERACJI")).SetAsInteger(OperationId);
        p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(WeighingId);
        p.Execute();
        // Turns a null output parameter into an empty text, so a missing value prints as blank.
        auto out = [&](const char *n) {
            const TDbParam &v = p.ParamByName(QLatin1String(n));
            return v.IsNull() ? QString() : v.AsString();
        };
        if (!report.LoadFromFile(path)) {
            LastError = report.LastError();
            return false;
        }
        report.Name = strtxtStoreReportOper;
        // The kind picks the title: 1 a receipt, 2 an issue, 0 none. For another value title_txt
        // is not set here at all.
        const int kind = p.ParamByName(QStringLiteral("TYP_RAPORTU")).AsInteger();
        if (kind == 1)
            report.SetVariable(QStringLiteral("title_txt"), strtxtStoreReportReceipt);
        else if (kind == 2)
            report.SetVariable(QStringLiteral("title_txt"), strtxtStoreReportOper);
        else if (kind == 0)
            report.SetVariable(QStringLiteral("title_txt"), QString());
        report.SetVariable(QStringLiteral("nazwa_firmy"), out("NAZWA_FIRMY"));
        report.SetVariable(QStringLiteral("adres_firmy"), out("ADRES_FIRMY"));
        report.SetVariable(QStringLiteral("kod_miejscowosc"), out("KOD_MIEJSCOWOSC"));
        report.SetVariable(QStringLiteral("tel"), out("TELEFON"));
        report.SetVariable(QStringLiteral("fax"), out("FAX"));
        report.SetVariable(QStringLiteral("nr_kwitu"), out("NR_KWITU"));
        report.SetVariable(QStringLiteral("przyjecie_wydanie"), out("TYP_KWITU"));
        report.SetVariable(QStringLiteral("oper_type_txt"), strtxtStoreReportOperKind);
        report.SetVariable(QStringLiteral("oper_type"), out("TYP_KWITU_NAZWA"));
        report.SetVariable(QStringLiteral("oper_date_txt"), strtxtStoreReportDateOper);
        const TDbParam &date = p.ParamByName(QStringLiteral("DATA_OPERACJI"));
        report.SetVariable(QStringLiteral("oper_date"), date.IsNull() ? QString() : FormatDateTimeRegional(date.AsDateTime()));
        report.SetVariable(QStringLiteral("netto_txt"), strtxtStoreReportNetCaption);
        // NETTO is handled as kg and converted here, unlike the stock report, where the database
        // sends the display unit. The -1 lets the unit choose the decimals.
        report.SetVariable(QStringLiteral("netto"),
                           StockMassWithUnit(m_options, -1, DecimalFromDb(p.ParamByName(QStringLiteral("NETTO")))));
        report.SetVariable(QStringLiteral("magazyn_zrodlowy_txt"), strtxtStoreReportSource);
        report.SetVariable(QStringLiteral("magazyn_zrodlowy"), out("MAGAZYN_ZRODLOWY"));
        report.SetVariable(QStringLiteral("magazyn_docelowy_txt"), strtxtStoreReportDest);
        report.SetVariable(QStringLiteral("magazyn_docelowy"), out("MAGAZYN_DOCELOWY"));
        // The caption of the product is the name of the first dictionary table; it is empty when
        // there are no options or no such table.
        report.SetVariable(QStringLiteral("produkt_txt"),
                           m_options && m_options->DictionaryTables[0]
                               ? m_options->DictionaryTables[0]->Name
                               : QString());
        report.SetVariable(QStringLiteral("kod_produktu"), out("KOD_PRODUKTU"));
        report.SetVariable(QStringLiteral("produkt"), out("PRODUKT"));
        report.SetVariable(QStringLiteral("waga_txt"), strtxtStoreReportScaleLbl);
        report.SetVariable(QStringLiteral("waga"), out("WAGA"));
        report.SetVariable(QStringLiteral("notatka_txt"), strtxtStoreReportNoteLbl);
        report.SetVariable(QStringLiteral("notatka"), out("NOTATKA"));
        report.SetVariable(QStringLiteral("oper_user_txt"), strtxtStoreReportUserLbl);
        report.SetVariable(QStringLiteral("oper_user"), out("UZYTKOWNIK"));
        report.SetVariable(QStringLiteral("nr_rej_txt"), strtxtStoreReportNrRej);
        // The trailer number is joined to the plate only when it holds more than spaces: "AB 1"
        // and "CD 2" give "AB 1 / CD 2", while a blank trailer gives "AB 1" without a dangling
        // slash.
        const QString trailer = out("NR_NACZEPY").trimmed();
        report.SetVariable(QStringLiteral("nr_rej"), trailer.isEmpty() ? out("NR_REJ") : out("NR_REJ") + QStringLiteral(" / ") + trailer);
        report.SetVariable(QStringLiteral("operator"), strtxtStoreReportUserPrintBy + UserSignature());
        report.SetVariable(QStringLiteral("print_date"), FormatDateTimeRegional(QDateTime::currentDateTime()));
        report.SetVariable(QStringLiteral("podpis1_txt"), strtxtStoreReportSignature);
        report.SetVariable(QStringLiteral("podpis2_txt"), strtxtStoreReportSignature);
        return true;
    });
    if (!filled.Keep(LastError))
        return false;
    // Runs after the read has ended, so a preview left open does not hold the transaction.
    return Output(report, Preview, PdfFile);
}
