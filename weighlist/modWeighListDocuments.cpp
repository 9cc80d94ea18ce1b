// The documents of stored weighings the list's data module reads and writes: WZ
// numbers, per-weighing prices and their list, the weighings offered for an invoice,
// and the daily workbook of products and waste.
#include "weighlist/modWeighList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/XlsxwriterLibrary.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "shell/Maintenance.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/WeighingDbParams.h"

namespace {

// One sheet of the daily workbook: the statement, its columns with their titles.
struct TSheetSpec
{
    // Handed to libxlsxwriter as UTF-8. The library refuses names over 31 characters, names
    // holding characters such as / or ?, and a name already used in the workbook; writeSheet then
    // gives up on the sheet.
    QString Name;
    // Holds the four parameters that ExportReportToExcel binds for each sheet. Values are fetched
    // by field name, so the order of the selected fields does not matter.
    QString Sql;
    // The order of this list is the order of the sheet's columns, starting at column A.
    QList<QPair<QString, QString>> Columns; // field, title
};

// Excel's limit for the text of one cell. libxlsxwriter returns an error for a longer string, and
// that error would fail the whole export, so writeCell cuts the text first.
constexpr int MaxCellText = 32767;

// Writes one value of a row; false when the cell cannot be written. Width: the
// characters the cell shows, for the column's fitting.
bool writeCell(lxw_worksheet *ws, lxw_row_t r, lxw_col_t c, const TDbValue &v, lxw_format *dateFormat, int &width)
{
    // NULL leaves the cell blank and counts as success. Width keeps the 0 the caller gave it, so
    // the cell has no say in the column's fitting.
    if (v.IsNull())
        return true;
    lxw_error err = LXW_NO_ERROR;
    switch (v.Kind()) {
    case TDbValueKind::Integer:
    case TDbValueKind::Float: {
        const double d = v.AsFloat();
        // NaN and infinity cannot be stored as a number cell. The false travels up through
        // writeSheet and ends the export with an error instead of a silently missing figure.
        if (!std::isfinite(d))
            return false;
        err = XlsxApi().worksheet_write_number(ws, r, c, d, nullptr);
        width = int(v.AsString().size());
        break;
    }
    case TDbValueKind::DateTime:
    case TDbValueKind::Date: {
        const QDateTime dt = v.AsDateTime();
        // An invalid date is treated like NULL: a blank cell, not a failed export.
        if (!dt.isValid())
            return true;
        lxw_datetime x{};
        x.year = dt.date().year();
        x.month = dt.date().month();
        x.day = dt.date().day();
        x.hour = dt.time().hour();
        x.min = dt.time().minute();
        x.sec = dt.time().second();
        err = XlsxApi().worksheet_write_datetime(ws, r, c, &x, dateFormat);
        // The length of "yyyy-mm-dd hh:mm:ss", the format set on dateFormat: 10 for the date, 1
        // for the space, 8 for the time. Changing that format means changing this number.
        width = 19;
        break;
    }
    default: {
        const QString text = v.AsString().left(MaxCellText);
        if (text.isEmpty())
            return true;
        // The temporary UTF-8 buffer lives until the call returns, which is long enough because
        // the library keeps its own copy of the string.
        err = XlsxApi().worksheet_write_string(ws, r, c, text.toUtf8().constData(), nullptr);
        width = int(text.size());
        break;
    }
    }
    return err == LXW_NO_ERROR;
}

// One sheet from an open query: the titles, then every row; the columns fitted to
// the widest text they hold.
bool writeSheet(lxw_workbook *wb, lxw_format *dateFormat, const TSheetSpec &Spec, TDbQuery &Query)
{
    // The sheet belongs to the workbook and is freed by workbook_close, so the early returns below
    // have nothing to release.
    lxw_worksheet *ws = XlsxApi().workbook_add_worksheet(wb, Spec.Name.toUtf8().constData());
    if (!ws)
        return false;
    QList<int> widths;
    for (int c = 0; c < Spec.Columns.size(); ++c) {
        const QString &title = Spec.Columns[c].second;
        if (XlsxApi().worksheet_write_string(ws, 0, lxw_col_t(c), title.toUtf8().constData(), nullptr) != LXW_NO_ERROR)
            return false;
        // Widths start from the titles, so a sheet without rows still shows its headings in full.
        widths << int(title.size());
    }
    // Row 0 holds the titles. The query arrives already open on its first record, so the loop
    // reads before it moves on.
    lxw_row_t row = 1;
    for (; !Query.Eof(); Query.Next(), ++row) {
        // Rows count from 0, so LXW_ROW_MAX itself is already outside the sheet. Too many records
        // fail the export rather than being cut off unnoticed.
        if (row >= LXW_ROW_MAX)
            return false;
        for (int c = 0; c < Spec.Columns.size(); ++c) {
            // A field the statement does not deliver leaves its column blank below the title; it
            // is not an error.
            const TDbValue *v = Query.FindField(Spec.Columns[c].first);
            int width = 0;
            if (v && !writeCell(ws, row, lxw_col_t(c), *v, dateFormat, width))
                return false;
            widths[c] = std::max(widths[c], width);
        }
    }
    // Two characters of spare room, with a ceiling of 80: a widest text of 19 gives a column of
    // 21, one of 200 gives 80 and not 202.
    for (int c = 0; c < widths.size(); ++c)
        XlsxApi().worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::min(widths[c] + 2, 80), nullptr);
    return true;
}

// Joins the ids with commas and no spaces: 4, 7 and 9 become "4,7,9". An empty list gives an empty
// text.
QString itemsText(const QList<TSimpleItem> &Items)
{
    QStringList ids;
    for (const TSimpleItem &i : Items)
        ids << QString::number(i.Id);
    return ids.join(QLatin1Char(','));
}

} // namespace

// ---- the price list ------------------------------------------------------------

QString TPriceExtListModel::PriceText(const TDbValue &PricePerKg, const TWeightOpt *Options)
{
    // A missing price shows as an empty cell, so it can be told from a price of zero.
    if (PricePerKg.IsNull())
        return QString();
    // A price per Mg or t is the stored price per kilogram times 1000, exactly.
    const bool perTonne = Options && (Options->MassUnitIdx == 1 || Options->MassUnitIdx == 2);
    // Without options the price is shown per kilogram with 5 decimals. With MassUnitIdx 1 or 2 a
    // stored 0.45 is shown as 450, with as many decimals as the options ask for.
    const int decimals = Options ? Options->GetUnitPriceDecimals() : 5;
    return (PricePerKg.AsDecimal() * (perTonne ? 1000 : 1)).Format(decimals);
}

// Replaces only the displayed text of the CENA column. Other columns and other roles go to the
// base model, so the stored per-kilogram value stays untouched underneath.
QVariant TPriceExtListModel::data(const QModelIndex &Index, int Role) const
{
    if (Role == Qt::DisplayRole && Index.isValid()) {
        const int field = FieldOfColumn(Index.column());
        if (field >= 0 && DataSet() && DataSet()->FieldName(field).compare(QLatin1String("CENA"), Qt::CaseInsensitive) == 0)
            return PriceText(Value(Index.row(), QStringLiteral("CENA")), Options);
    }
    return TDbGridModel::data(Index, Role);
}

// On success the query stays open, because the grid model reads its rows from it; ClosePriceList
// ends that read. LoadWeighingPrice uses the same procedure for a single weighing.
void TModuleWeighList::OpenPriceList(int CustomerId, int ProductId, TDateTime DateFrom, TDateTime DateTo)
{
    const TDbOutcome<bool> opened = OpenDbOperation(TransPriceExtList, false, false, [&] {
        // The query may still be open from an earlier call, and its statement is replaced only
        // while it is closed.
        if (QPriceExtList->Active())
            QPriceExtList->Close();
        QPriceExtList->SetSQL(QStringLiteral(
            "select ID_WAZENIA, NR_WAZENIA, DATA_WJAZD, DATA_WYJAZD, NETTO_BEZ_ZANIECZYSZCZEN, ID, CENA, VAT,"
            " ID_KLIENT, NAZWA_FIRMY, ID_TAB_1, T1_KOD, T1_NAZWA"
            " from PR_WAZENIA_CENY_SELECT(:ID_WAZENIA_IN, :DATA_OD, :DATA_DO, :ID_KLIENT_IN, :ID_TAB_1_IN)"));
        // Here the weighing id is 0 and the customer and product carry the choice;
        // LoadWeighingPrice does the reverse, with a weighing id and zeros for the other two.
        wdb::setInt(QPriceExtList, "ID_WAZENIA_IN", 0);
        wdb::setDate(QPriceExtList, "DATA_OD", DateFrom);
        wdb::setDate(QPriceExtList, "DATA_DO", DateTo);
        wdb::setInt(QPriceExtList, "ID_KLIENT_IN", CustomerId);
        wdb::setInt(QPriceExtList, "ID_TAB_1_IN", ProductId);
        QPriceExtList->Open();
        DsPriceExtList->Reload();
        return true;
    });
    // Assigned whatever the outcome, so the message of an earlier call does not linger.
    LastError = opened.Message;
    if (opened.Failed) {
        // The failure may come after Open, for instance while the model reloads. The query is
        // closed first and the model reloaded after it, so the grid does not go on showing rows of
        // an abandoned read.
        if (QPriceExtList->Active())
            QPriceExtList->Close();
        DsPriceExtList->Reload();
    }
}

void TModuleWeighList::ClosePriceList()
{
    EndDbRead(TransPriceExtList, [&] {
        if (QPriceExtList->Active())
            QPriceExtList->Close();
    }).Keep(LastError);
    // Has to follow the closing of the query, so that the model sees the closed data set and drops
    // its rows.
    DsPriceExtList->Reload();
}

// Price is written field by field inside the operation. True means that the read went through, not
// that the weighing has a price.
bool TModuleWeighList::LoadWeighingPrice(int WeighingId, TItemPrice &Price)
{
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, &t,
                     QStringLiteral("select first 1 CENA, VAT, T1_NAZWA, T1_KOD"
                                    " from PR_WAZENIA_CENY_SELECT(:ID_WAZENIA_IN, :DATA_OD, :DATA_DO, :ID_KLIENT_IN, :ID_TAB_1_IN)"));
        wdb::setInt(&q, "ID_WAZENIA_IN", WeighingId);
        wdb::setDate(&q, "DATA_OD", NowDelphi());
        wdb::setDate(&q, "DATA_DO", NowDelphi());
        wdb::setInt(&q, "ID_KLIENT_IN", 0);
        wdb::setInt(&q, "ID_TAB_1_IN", 0);
        q.Open();
        Price.UnitPrice = wdb::outDecimal(&q, QStringLiteral("CENA"));
        Price.VatRate = wdb::outInt(&q, QStringLiteral("VAT"));
        Price.Name = wdb::outText(&q, QStringLiteral("T1_NAZWA"));
        Price.Code = wdb::outText(&q, QStringLiteral("T1_KOD"));
        q.Close();
        return true;
    }).Keep(LastError);
}

// Returns the id the procedure reports in NEW_ID, or 0 when the price is refused or the operation
// fails; LastError then tells why.
int TModuleWeighList::SaveWeighingPrice(int WeighingId, const TItemPrice &Price, bool Deleted)
{
    TDbTransaction t;
    InitTransaction(&t);
    LastError.clear();
    // Only negative prices are refused, before the database is asked for anything. Zero is a valid
    // price.
    if (Price.UnitPrice < 0) {
        LastError = QStringLiteral("price out of range");
        return 0;
    }
    return RunDbOperation(&t, 0, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &t, QStringLiteral("PR_WAZENIA_CENY_INSERT_UPDATE"));
        wdb::setInt(&p, "ID", 0);
        wdb::setInt(&p, "ID_WAZENIA", WeighingId);
        wdb::setPrice(&p, "CENA", Price.UnitPrice);
        wdb::setInt(&p, "VAT", Price.VatRate);
        // With no user logged in the change is recorded under id 0.
        wdb::setInt(&p, "ID_USER", CurrentUser ? CurrentUser->Id : 0);
        wdb::setInt(&p, "USUNIETY", Deleted ? 1 : 0);
        p.ExecProc();
        return wdb::outInt(&p, QStringLiteral("NEW_ID"));
    }).Keep(LastError);
}

// ---- WZ documents --------------------------------------------------------------

QString TModuleWeighList::GetNextWzNumber(int Year)
{
    // Builds the text that SplitWzNumber takes apart again: LP 12 in the year 2024 gives
    // "12/2024/WZ". The result is empty when the procedure returns no row or the operation fails.
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, QString(), [&] {
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("select lp from PR_WZ_SELECT_NBR(:ROK)"));
        wdb::setInt(&q, "ROK", Year);
        q.Open();
        QString r;
        if (!q.Eof())
            r = QStringLiteral("%1/%2/WZ").arg(wdb::outText(&q, QStringLiteral("LP"))).arg(Year);
        q.Close();
        return r;
    }).Keep(LastError);
}

// "12/2024/WZ" gives 12 and 2024. The two parts are judged separately: "AB/2024/WZ" gives 0 and
// 2024, and "12/24/WZ" gives 12 and 0, because the four characters "24/W" are not a number.
// Without a slash both are 0.
void TModuleWeighList::SplitWzNumber(const QString &Number, int &RunningNumber, int &Year)
{
    RunningNumber = 0;
    Year = 0;
    const int slash = Number.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return;
    bool ok = false;
    const int lp = Number.left(slash).trimmed().toInt(&ok);
    RunningNumber = ok ? lp : 0;
    // The four characters after the slash, trimmed only then.
    const int year = Number.mid(slash + 1, 4).trimmed().toInt(&ok);
    Year = ok ? year : 0;
}

// Adds, changes or removes a WZ document, depending on WzId and Deleted. Returns the id from
// NEW_ID, or 0 when the number is refused, the weighing is booked or the operation fails.
int TModuleWeighList::SaveWzDocument(int WzId, int WeighingId, const QString &Number, bool Deleted)
{
    LastError.clear();
    const QString text = Number.trimmed();
    // The length is taken after trimming, so outer spaces do not count towards the 25. A removal
    // skips the check, so a document can be removed whatever its number looks like.
    if (!Deleted && (text.isEmpty() || text.size() > 25)) {
        LastError = QStringLiteral("WZ number empty or longer than 25 characters");
        return 0;
    }
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, 0, [&] {
        // A booked weighing keeps its documents as they were booked.
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("select coalesce(CZY_ZAKSIEGOWANO, 0) as B from WAZENIA where ID = :ID"));
        wdb::setInt(&q, "ID", WeighingId);
        q.Open();
        // A weighing that is not found, or whose flag is NULL, counts as not booked. The query
        // runs in the same transaction as the save below.
        const bool booked = !q.Eof() && wdb::outInt(&q, QStringLiteral("B")) > 0;
        q.Close();
        if (booked) {
            LastError = strtxtWeighList_004;
            return 0;
        }
        int lp = 0, year = 0;
        SplitWzNumber(text, lp, year);
        TDbStoredProc p;
        PrepareStoredProc(&p, &t, QStringLiteral("PR_WZ_INSERT_UPDATE"));
        // Negative ids are passed as 0.
        wdb::setInt(&p, "ID_WZ", std::max(WzId, 0));
        wdb::setInt(&p, "ID_WAZENIA", WeighingId);
        // The number is stored whole and also as its parts. A free-form number without a slash is
        // accepted and saved with 0 for both parts.
        wdb::setText(&p, "NR_WZ", text);
        wdb::setInt(&p, "NR_LP", lp);
        wdb::setInt(&p, "ROK", year);
        wdb::setInt(&p, "USUNIETY", Deleted ? 1 : 0);
        p.ExecProc();
        return wdb::outInt(&p, QStringLiteral("NEW_ID"));
    }).Keep(LastError);
}

// ---- invoices --------------------------------------------------------------------

bool TModuleWeighList::LoadWeighingsForInvoice(int CustomerId, const QList<TSimpleItem> &Chosen, TDateTime DateFrom,
                                               TDateTime DateTo, QList<TItemWeighingInvoice> &Result)
{
    // Emptied first, so rows of an earlier call are not mixed in. Rows are appended as they are
    // read, so after a failure midway the list may hold some of them; use it only when the method
    // returns true.
    Result.clear();
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("select * from FV_POBIERZ_WAZENIA(:data_od, :data_do, :id_kontrahent, :INPUT_IDS)"));
        wdb::setDate(&q, "DATA_OD", DateFrom);
        wdb::setDate(&q, "DATA_DO", DateTo);
        wdb::setInt(&q, "ID_KONTRAHENT", CustomerId);
        wdb::setText(&q, "INPUT_IDS", itemsText(Chosen));
        for (q.Open(); !q.Eof(); q.Next()) {
            TItemWeighingInvoice i;
            i.Id = wdb::outInt(&q, QStringLiteral("ID"));
            i.Number = wdb::outText(&q, QStringLiteral("NR_WAZENIA"));
            i.EntryDate = wdb::outDate(&q, QStringLiteral("DATA_WJAZD"));
            i.ExitDate = wdb::outDate(&q, QStringLiteral("DATA_WYJAZD"));
            i.WeighingType = wdb::outText(&q, QStringLiteral("TYP_WAZENIA_OPIS"));
            i.NetWithoutDirt = wdb::outDecimal(&q, QStringLiteral("NETTO_BEZ_ZANIECZYSZCZEN"));
            i.Pieces = wdb::outDecimal(&q, QStringLiteral("ILOSC_SZTUK"));
            i.InvoiceNumber = wdb::outText(&q, QStringLiteral("NR_FAKTURY"));
            i.ProductCode = wdb::outText(&q, QStringLiteral("PRODUKT_KOD"));
            i.ProductName = wdb::outText(&q, QStringLiteral("PRODUKT"));
            // Ten texts, T2WARTOSC to T11WARTOSC, in that order: field n lands at index n - 2, so
            // T2WARTOSC is at 0 and T11WARTOSC at 9.
            for (int n = 2; n <= 11; ++n)
                i.TabValues << wdb::outText(&q, QStringLiteral("T%1WARTOSC").arg(n));
            Result << i;
        }
        q.Close();
        return true;
    }).Keep(LastError);
}

// ---- the daily workbook ------------------------------------------------------------

int TModuleWeighList::ExportReportToExcel(int LicenceId, int UserRightsId, TDateTime DateFrom, TDateTime DateTo,
                                          const QString &FileName)
{
    // Returns 1 when the workbook is written and -1 otherwise, with the reason in LastError. The
    // target is checked and cleared before the database is read, so a bad path costs no query.
    LastError.clear();
    const QFileInfo target(FileName);
    if (FileName.trimmed().isEmpty() || target.isDir()) {
        LastError = QStringLiteral("no file name");
        return -1;
    }
    // libxlsxwriter creates the file only when the workbook is closed, so a file locked by another
    // program would otherwise show up after all the work. From here on the previous workbook is
    // gone, even if the export fails later.
    if (target.exists() && !QFile::remove(FileName)) {
        LastError = QStringLiteral("%1 cannot be replaced").arg(FileName);
        return -1;
    }
    if (!target.absoluteDir().exists() && !ForceFolder(target.absolutePath())) {
        LastError = QStringLiteral("%1 cannot be made").arg(target.absolutePath());
        return -1;
    }

    const QString source = QStringLiteral(" from PR_RAP_ALL_NEW(:DATA_OD, :DATA_DO, :ID_LIC, :ID_USER_AR)");
    // The four leading columns shared by both sheets; each sheet appends its own after them.
    const QList<QPair<QString, QString>> head = {{"DATA_WAZENIA", strtxtExportWeighingDate1},
                                                 {"DATA_WAZENIA2", strtxtExportWeighingDate2},
                                                 {"W1", strtxtExportWeighingMass1},
                                                 {"W2", strtxtExportWeighingMass2}};
    // ID_ODPADU divides the rows: 0 or NULL puts a weighing here, a value above 0 puts it on the
    // waste sheet, so none appears on both. Deleted weighings are on neither.
    TSheetSpec products{strtxtExportCaptionProducts,
                        QStringLiteral("select DATA_WAZENIA, DATA_WAZENIA2, W1, W2, NETTO_BEZ_ZANIECZYSZCZEN, NAZWA_PRODUKT")
                            + source + QStringLiteral(" where ((ID_ODPADU = 0) or (ID_ODPADU is null)) and (USUNIETY = 0)"
                                              " order by DATA_WAZENIA"),
                        head};
    products.Columns << qMakePair(QStringLiteral("NETTO_BEZ_ZANIECZYSZCZEN"), strtxtExportWeighingNet)
                     << qMakePair(QStringLiteral("NAZWA_PRODUKT"), strtxtExportProduct);
    TSheetSpec waste{strtxtExportCaptionWaste,
                     QStringLiteral("select DATA_WAZENIA, DATA_WAZENIA2, W1, W2, MASA_OPAKOWAN, NETTO_BEZ_ZANIECZYSZCZEN,"
                                    " KOD_PRODUKT, NAZWA_PRODUKT, NR_KPO, '' AS NR_FAKTURY, '' AS WYST, '' AS WART_FAKT,"
                                    " '' AS ODBIORCA")
                         + source + QStringLiteral(" where (ID_ODPADU > 0) and (ID_ODPADU is not null) and (USUNIETY = 0)"
                                                        " order by DATA_WAZENIA"),
                     head};
    waste.Columns << qMakePair(QStringLiteral("MASA_OPAKOWAN"), strtxtExportCointainerMass)
                  << qMakePair(QStringLiteral("NETTO_BEZ_ZANIECZYSZCZEN"), strtxtExportWeighingNet)
                  << qMakePair(QStringLiteral("KOD_PRODUKT"), strtxtExportWasteCode)
                  << qMakePair(QStringLiteral("NAZWA_PRODUKT"), strtxtExportWasteName)
                  << qMakePair(QStringLiteral("NR_KPO"), strtxtExportKpoNr)
                  << qMakePair(QStringLiteral("NR_FAKTURY"), strtxtExportFvNr)
                  << qMakePair(QStringLiteral("WYST"), strtxtExportPersonFv)
                  << qMakePair(QStringLiteral("WART_FAKT"), strtxtExportValueFv)
                  << qMakePair(QStringLiteral("ODBIORCA"), strtxtExportReceiverFv);
    // A sheet name the file format refuses (empty texts before the language is
    // loaded) falls back to the Polish one.
    if (products.Name.trimmed().isEmpty())
        products.Name = QStringLiteral("Ważenia produktów");
    if (waste.Name.trimmed().isEmpty())
        waste.Name = QStringLiteral("Ważenia odpadów");

    TDbTransaction t;
    InitTransaction(&t);
    // Both sheets are read in one transaction. Inside the body a failure is reported by throwing
    // EDatabaseError; -1 is the result for that case.
    const int result = RunDbOperation(&t, -1, [&] {
        lxw_workbook *wb = XlsxWorkbookNew(QFile::encodeName(FileName).constData());
        if (!wb)
            throw EDatabaseError(QStringLiteral("%1 cannot be created").arg(FileName));
        // The format belongs to the workbook, is shared by both sheets and is freed with it.
        lxw_format *dateFormat = XlsxApi().workbook_add_format(wb);
        XlsxApi().format_set_num_format(dateFormat, "yyyy-mm-dd hh:mm:ss");
        bool ok = true;
        try {
            // The order here is the order of the sheets in the workbook.
            for (const TSheetSpec *spec : {&products, &waste}) {
                TDbQuery q;
                PrepareQuery(&q, &t, spec->Sql);
                wdb::setDate(&q, "DATA_OD", DateFrom);
                wdb::setDate(&q, "DATA_DO", DateTo);
                wdb::setInt(&q, "ID_LIC", LicenceId);
                wdb::setInt(&q, "ID_USER_AR", UserRightsId);
                q.Open();
                // Once a sheet has failed, the short circuit keeps writeSheet from running again.
                // The failure is raised only after the workbook has been closed.
                ok = ok && writeSheet(wb, dateFormat, *spec, q);
                q.Close();
            }
        } catch (const EDatabaseError &e) {
            // The message is kept here because the code after the operation only fills in a
            // general one. The workbook is closed before rethrowing, since workbook_close is what
            // frees it.
            LastError = e.Message;
            XlsxApi().workbook_close(wb);
            throw;
        }
        // Closing assembles the file on disk and frees the workbook with its sheets and formats,
        // so wb must not be used afterwards. It runs even when a sheet failed, and errors such as
        // a full disk appear only here.
        const lxw_error closed = XlsxApi().workbook_close(wb);
        if (!ok || closed != LXW_NO_ERROR)
            throw EDatabaseError(QStringLiteral("%1 cannot be written").arg(FileName));
        return 1;
    });
    // No half-written workbook is left under the requested name. The general text is used only
    // when nothing more exact was recorded.
    if (result != 1) {
        if (LastError.isEmpty())
            LastError = QStringLiteral("%1 cannot be written").arg(FileName);
        QFile::remove(FileName);
    }
    return result;
}

int ExportDailyWorkbook(const TDailyExportRequest &Request)
{
    // Stays empty when the shared module exists; otherwise it owns a module made for this call. It
    // has to live until the export returns, as module may point into it.
    std::unique_ptr<TModuleWeighList> own;
    TModuleWeighList *module = WeighListModuleOrOwn(own, nullptr);
    return module->ExportReportToExcel(Request.CompanyId, Request.UserId, QDateTimeToDelphi(Request.From),
                                       QDateTimeToDelphi(Request.To), Request.FileName);
}
