/*
 * Writes a finished report to an xlsx workbook: a header block, the criteria lines, a table of the
 * rows and, in the plain form, a sum row. The column list is built first from the fields the
 * dataset really has, and its order then drives the header, the cells and the totals. Positions
 * below the criteria depend on how many criteria lines there are, so rows are counted on from r
 * through hr to the sum row. With modification data, each changed weighing is followed by its
 * change rows and the filter and sum row are left out.
 */
#include "printouts/uReportSpreadsheet.h"

#include "core/XlsxwriterLibrary.h"

#include "core/vykConst.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"

// Turns a 0-based column index into sheet letters, last letter first. There is no zero digit in
// this numbering, hence the shift by one: 0 gives A, 25 gives Z, and 27 becomes 28, which yields
// B, then 1, which yields A, so AB. A negative index gives an empty string.
QString GetColumnLetter(int i)
{
    if (i < 0)
        return QString();
    QString s;
    ++i;
    while (i > 0) {
        const int r = (i - 1) % 26;
        s.prepend(QChar(char16_t(u'A' + r)));
        i = (i - 1) / 26;
    }
    return s;
}

namespace {

// One sheet column: its caption, the dataset field it reads and whether its values go in as
// numbers.
struct TColumn
{
    QString Header;
    QString Field; // empty: the running number
    bool Number = false;
};

// The returned bytes live only until the end of the full expression, so constData() must be used
// within the same call and not be kept.
QByteArray U(const QString &s) { return s.toUtf8(); }

} // namespace

bool ExportReportSpreadsheet(const QString &fileName, const vykreport::TTableDataset &rows, const TReportQuery &q,
                             const TReportSheetHeader &h, const TReportSelection &sel,
                             const TReportModificationList *mods)
{
    // Both the object and its Rows callback must be set; otherwise the plain table is written.
    const bool withMods = mods && mods->Rows;
    lxw_workbook *wb = XlsxWorkbookNew(U(fileName).constData());
    // Nothing has been created at this point, so there is nothing to close.
    if (!wb)
        return false;
    lxw_worksheet *ws = XlsxApi().workbook_add_worksheet(wb, "Vyk Excel");
    // Formats belong to the workbook and are released with it by workbook_close, so none is freed
    // here.
    lxw_format *boldCenter = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_bold(boldCenter);
    XlsxApi().format_set_align(boldCenter, LXW_ALIGN_CENTER);
    XlsxApi().format_set_border(boldCenter, LXW_BORDER_THIN);
    XlsxApi().format_set_border_color(boldCenter, 0x808080);
    lxw_format *left = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_align(left, LXW_ALIGN_LEFT);
    lxw_format *boldLeft = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_bold(boldLeft);
    XlsxApi().format_set_align(boldLeft, LXW_ALIGN_LEFT);
    lxw_format *right = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_align(right, LXW_ALIGN_RIGHT);
    lxw_format *header = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_font_size(header, 8);
    XlsxApi().format_set_align(header, LXW_ALIGN_LEFT);
    XlsxApi().format_set_bg_color(header, 0xCCCCCC);
    XlsxApi().format_set_border(header, LXW_BORDER_THIN);
    XlsxApi().format_set_border_color(header, 0x808080);
    lxw_format *cell = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_border(cell, LXW_BORDER_THIN);
    XlsxApi().format_set_border_color(cell, 0x808080);
    lxw_format *modCaption = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_font_size(modCaption, 8);
    XlsxApi().format_set_italic(modCaption);
    XlsxApi().format_set_align(modCaption, LXW_ALIGN_LEFT);
    XlsxApi().format_set_bg_color(modCaption, 0xCCCCCC);
    XlsxApi().format_set_border(modCaption, LXW_BORDER_THIN);
    XlsxApi().format_set_border_color(modCaption, 0x808080);
    lxw_format *modCell = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_italic(modCell);
    XlsxApi().format_set_border(modCell, LXW_BORDER_THIN);
    XlsxApi().format_set_border_color(modCell, 0x808080);
    lxw_format *weighingAboveMods = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_border(weighingAboveMods, LXW_BORDER_THIN);
    XlsxApi().format_set_border_color(weighingAboveMods, 0x808080);
    XlsxApi().format_set_top(weighingAboveMods, LXW_BORDER_THIN);
    XlsxApi().format_set_top_color(weighingAboveMods, 0x808080);

    // Header block (rows and columns 0-based: A2 is row 1, column 0).
    const QString lines[5] = {h.CompanyName, h.CompanyAddress, h.CompanyPostCode, h.CompanyPhone, h.CompanyFax};
    for (int r = 0; r < 5; ++r)
        XlsxApi().worksheet_merge_range(ws, lxw_row_t(1 + r), 0, lxw_row_t(1 + r), 3, U(lines[r]).constData(), boldCenter);
    XlsxApi().worksheet_merge_range(ws, 1, 5, 1, 8, U(strtxtReportForPeriod).constData(), boldLeft);
    XlsxApi().worksheet_merge_range(ws, 2, 5, 2, 8,
                          U(FormatText(strtxtReportPeriod, {FormatDateTimeRegional(h.From), FormatDateTimeRegional(h.To)}))
                              .constData(),
                          left);
    XlsxApi().worksheet_merge_range(ws, 4, 5, 4, 6, U(strtxtTransTypeRep).constData(), boldLeft);
    XlsxApi().worksheet_merge_range(ws, 5, 5, 5, 6, U(strtxtReportType).constData(), boldLeft);
    XlsxApi().worksheet_merge_range(ws, 4, 7, 4, 8, U(q.WeighingTypesText).constData(), left);
    XlsxApi().worksheet_merge_range(ws, 5, 7, 5, 8, U(h.Detailed ? strtxtDetailedRep : strtxtSummaryRep).constData(), left);
    XlsxApi().worksheet_merge_range(ws, 7, 0, 7, 3, U(strtxtKryteriaRep).constData(), boldLeft);
    XlsxApi().worksheet_merge_range(ws, 7, 4, 7, 8,
                          U(strtxtDateReportCreate + QLatin1Char(' ') + FormatDateTimeRegional(QDateTime::currentDateTime()))
                              .constData(),
                          right);
    XlsxApi().worksheet_merge_range(ws, 9, 0, 9, 1, U(h.OneVehicle ? strNBR_CAR_TITLE : h.CustomerTableName).constData(), left);
    XlsxApi().worksheet_merge_range(ws, 9, 2, 9, 8, U(q.SubjectText).constData(), left);
    XlsxApi().worksheet_merge_range(ws, 10, 0, 10, 1, U(h.Table1Name).constData(), left);
    XlsxApi().worksheet_merge_range(ws, 10, 2, 10, 4, U(q.ProductText).constData(), left);
    // The title shares its row with the first criteria line, which starts in column 2; it stays
    // blank if there are no criteria.
    XlsxApi().worksheet_merge_range(ws, 11, 0, 11, 1, U(q.OtherCriteria.trimmed().isEmpty() ? QString() : strtxtReportParamsTitle).constData(),
                          left);
    // The criteria lines from the sheet's row 12 on; r ends on the row after the last
    // one (0-based), which closes the criteria block.
    int r = 11;
    if (!q.OtherCriteria.trimmed().isEmpty())
        for (const QString &l : q.OtherCriteria.split(QLatin1Char('\r'))) {
            XlsxApi().worksheet_merge_range(ws, lxw_row_t(r), 2, lxw_row_t(r), 4, U(l).constData(), left);
            ++r;
        }
    // Columns: every numbered column reaches the sheet.
    std::vector<TColumn> cols;
    // The empty field name marks the running number, which is taken from the row's position and
    // not from the dataset.
    cols.push_back({strLP, QString(), true});
    // Adds a column only if the dataset has the field, so one list serves reports with different
    // select lists.
    auto fixed = [&](const char *field, const QString &caption, bool number) {
        if (rows.HasField(QString::fromLatin1(field)))
            cols.push_back({caption, QString::fromLatin1(field), number});
    };
    fixed("NR_WAZENIA", strtxtTicketNbrRep, false);
    fixed("DATA_WAZENIA", strtxtDateFirstWgtRep, false);
    fixed("DATA_WAZENIA2", strtxtDateSecondWgtRep, false);
    fixed("REJESTRACJA_SAMOCHODU", strtxtVehicleRep, false);
    fixed("NAZWA_KLIENTA", h.CustomerTableName, false);
    fixed("NAZWA_PRODUKT", h.Table1Name, false);
    // Sheet positions of the two columns that may get a total of their own; -1 means the column is
    // absent.
    int declaredCol = -1, netDeclCol = -1;
    for (int n = 1; n <= q.ColumnCount; ++n) {
        const QString alias = QStringLiteral("P%1").arg(n);
        // Skipped columns leave no gap, so a column's place is the current size of cols and can't
        // be worked out from its number.
        if (!rows.HasField(alias) || !q.Captions.contains(QStringLiteral("FLD_P%1").arg(n)))
            continue;
        if (alias == q.DeclaredAlias)
            declaredCol = int(cols.size());
        if (alias == q.NetMinusDeclaredAlias)
            netDeclCol = int(cols.size());
        cols.push_back({q.Captions.value(QStringLiteral("FLD_P%1").arg(n)), alias, q.MassColumns[size_t(n - 1)]});
    }
    fixed("TYP_KWITU_TXT", strtxtTypWazenia, false);
    // Must stay the last entry: the sum row puts its main total in the last column.
    fixed("NETTO", strtxtNettoRep, true);
    // Change captions start in column 1, so the table widens when they need more room: 10 columns
    // with 12 captions become 13.
    int c = int(cols.size());
    if (withMods && mods->Captions.size() > c - 1)
        c = int(mods->Captions.size()) + 1;
    const int hr = r + 2; // the block's closing row, one empty row, then the header row (0-based)
    for (int i = 0; i < c; ++i)
        XlsxApi().worksheet_write_string(ws, lxw_row_t(hr), lxw_col_t(i),
                               U(i < int(cols.size()) ? cols[size_t(i)].Header : QString()).constData(), header);
    if (!withMods)
        XlsxApi().worksheet_autofilter(ws, lxw_row_t(hr), 0, lxw_row_t(hr), lxw_col_t(c - 1));
    const int n = rows.RowCount();
    // Change values come without a column description, so the type of each value decides between
    // number and text.
    auto writeValue = [&](lxw_row_t sr, int i, const QVariant &v, lxw_format *f) {
        const bool number = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double ||
                            v.typeId() == QMetaType::LongLong;
        if (number)
            XlsxApi().worksheet_write_number(ws, sr, lxw_col_t(i), v.toDouble(), f);
        else
            XlsxApi().worksheet_write_string(ws, sr, lxw_col_t(i), U(v.toString()).constData(), f);
    };
    // Counted apart from the dataset row, because change rows push later weighings down.
    int sheetRow = hr + 1;
    for (int row = 0; row < n; ++row) {
        std::vector<QVariantList> changes;
        // The changes are looked up by the weighing's ID, so the dataset needs that field when
        // modifications are wanted.
        if (withMods)
            changes = mods->Rows(rows.ValueAt(row, QStringLiteral("ID")).toInt());
        const lxw_row_t sr = lxw_row_t(sheetRow++);
        for (int i = 0; i < c; ++i) {
            lxw_format *f = changes.empty() ? cell : weighingAboveMods;
            if (i >= int(cols.size())) {
                // Columns that exist only for the changes still get a bordered blank, so the frame
                // spans the full width.
                XlsxApi().worksheet_write_blank(ws, sr, lxw_col_t(i), f);
                continue;
            }
            const TColumn &col = cols[size_t(i)];
            if (col.Field.isEmpty()) {
                XlsxApi().worksheet_write_number(ws, sr, lxw_col_t(i), row + 1, f);
                continue;
            }
            const QVariant v = rows.ValueAt(row, col.Field);
            if (col.Number && !v.isNull())
                XlsxApi().worksheet_write_number(ws, sr, lxw_col_t(i), v.toDouble(), f);
            else
                XlsxApi().worksheet_write_string(ws, sr, lxw_col_t(i), U(vykreport::ValueToText(v)).constData(), f);
        }
        if (changes.empty())
            continue;
        // A weighing with two changes takes four sheet rows: its own, the captions and one for
        // each change. Column 0 stays empty beside them.
        const lxw_row_t cr = lxw_row_t(sheetRow++);
        for (int i = 0; i < int(mods->Captions.size()); ++i)
            XlsxApi().worksheet_write_string(ws, cr, lxw_col_t(i + 1), U(mods->Captions[i]).constData(), modCaption);
        for (const QVariantList &change : changes) {
            const lxw_row_t mr = lxw_row_t(sheetRow++);
            // Values that would run past the table's width are dropped.
            for (int i = 0; i < int(change.size()) && i + 1 < c; ++i)
                writeValue(mr, i + 1, change[i], modCell);
        }
    }
    if (withMods) {
        // No sum row under a table with the changes between its rows.
        XlsxApi().worksheet_center_horizontally(ws);
        // Closing is what writes the file and frees the workbook, so both exits end with it and
        // its result decides success.
        return XlsxApi().workbook_close(wb) == LXW_NO_ERROR;
    }
    // The sum row, one empty row below the table; the formula in the file's own form.
    const int tr = hr + 1 + n + 1;
    // Row numbers in a formula are 1-based while hr is 0-based. With hr 13 and ten rows, column 7
    // gives =SUBTOTAL(9,H15:H24), placed on sheet row 26. Function 9 sums and skips rows hidden by
    // a filter, so the total follows the filter.
    auto subtotal = [&](int col) {
        const QString l = GetColumnLetter(col);
        const QString f = QStringLiteral("=SUBTOTAL(9,%1%2:%1%3)").arg(l).arg(hr + 2).arg(hr + 1 + n);
        XlsxApi().worksheet_write_formula(ws, lxw_row_t(tr), lxw_col_t(col), U(f).constData(), right);
    };
    if (c >= 2)
        XlsxApi().worksheet_write_string(ws, lxw_row_t(tr), lxw_col_t(c - 2), U(strtxtNettoRep).constData(), right);
    // With no rows the range would end above its start, on the header row, so no formula is
    // written.
    if (n > 0) {
        subtotal(c - 1);
        // The item must be ticked and its column must really be on the sheet.
        if (sel.Items.count(11) && declaredCol >= 0)
            subtotal(declaredCol);
        if (sel.Items.count(17) && netDeclCol >= 0)
            subtotal(netDeclCol);
    }
    XlsxApi().worksheet_center_horizontally(ws);
    return XlsxApi().workbook_close(wb) == LXW_NO_ERROR;
}
