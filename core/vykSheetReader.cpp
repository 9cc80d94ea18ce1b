/*
 * Turns the first worksheet of an .xlsx or .xls workbook into rows of texts, handed one at a time
 * to a callback. ReadFirstSheet checks the path and the limits, looks at the first two bytes and
 * passes the work to readXlsx or readXls. The .xlsx way loads all the XML parts it may need into
 * memory first, then finds the sheet, builds the lookup tables for shared texts and date styles,
 * and only then walks the rows. The .xls way asks FreeXL for one cell after another. Both pad a
 * row to MaxColumns texts, format plain numbers with NumberText, and treat a callback that returns
 * false as a successful end. The helpers keep no state between calls; everything travels through
 * parameters.
 */
#include "core/vykSheetReader.h"

#include "core/ArchiveLibrary.h"
#include "core/ModuleDispacher.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// ---- .xlsx ---------------------------------------------------------------------

// The parts of the container the reader needs, read in one pass over the zip.
struct TXlsxParts
{
    // The XML of each part as unpacked. A part absent from the zip stays empty, and the functions
    // that parse it then simply find no elements.
    QByteArray Workbook, WorkbookRels, SharedStrings, Styles;
    QHash<QString, QByteArray> Sheets; // "xl/worksheets/sheet1.xml" -> content
};

// A part bigger than TSheetReader::MaxPartBytes is no sheet an import can use (65,535
// rows of 26 cells fit well below it), and all the parts read together are held below
// MaxAllPartsBytes; refusing more keeps a damaged or hostile file from filling the
// memory.
constexpr qint64 kMaxPartBytes = TSheetReader::MaxPartBytes;
// The sum has its own limit because parts that each fit can still be too much together: two of 90
// MB pass the 96 MB part limit but make 180 MB, over the 160 MB allowed here.
constexpr qint64 kMaxAllPartsBytes = TSheetReader::MaxAllPartsBytes;

// Walks the zip entries in stored order and keeps only those whose names the reader knows. Every
// worksheet is kept, since which one comes first is known only once the workbook part and its
// relations have been read, and these may stand later in the zip.
bool readZipParts(const QString &fileName, TXlsxParts &parts, QString &error)
{
    QString why;
    const TArchiveApi *api = ArchiveApi(&why);
    if (!api) {
        error = QStringLiteral("The archive library cannot be loaded: %1").arg(why);
        return false;
    }
    // The library's own free function is the deleter, so each of the early returns below also
    // closes the file and releases the handle.
    std::unique_ptr<archive, int (*)(archive *)> a(api->archive_read_new(), api->archive_read_free);
    api->archive_read_support_format_zip_seekable(a.get());
    if (api->archive_read_open_filename(a.get(), QFile::encodeName(fileName).constData(), 64 * 1024) != ARCHIVE_OK) {
        error = QString::fromLocal8Bit(api->archive_error_string(a.get()));
        return false;
    }
    archive_entry *entry = nullptr;
    int rc;
    qint64 total = 0;
    while ((rc = api->archive_read_next_header(a.get(), &entry)) == ARCHIVE_OK) {
        // A leading slash is dropped so that the names compare equal to the ones below and to the
        // part names firstSheetPart returns.
        const QString name = QString::fromUtf8(api->archive_entry_pathname(entry)).remove(QRegularExpression(QStringLiteral("^/")));
        QByteArray *target = nullptr;
        if (name == QLatin1String("xl/workbook.xml"))
            target = &parts.Workbook;
        else if (name == QLatin1String("xl/_rels/workbook.xml.rels"))
            target = &parts.WorkbookRels;
        else if (name == QLatin1String("xl/sharedStrings.xml"))
            target = &parts.SharedStrings;
        else if (name == QLatin1String("xl/styles.xml"))
            target = &parts.Styles;
        else if (name.startsWith(QLatin1String("xl/worksheets/")) && name.endsWith(QLatin1String(".xml")))
            target = &parts.Sheets[name];
        // Drawings, themes and other entries are passed over without being collected, so they do
        // not count towards the limits.
        if (!target) {
            api->archive_read_data_skip(a.get());
            continue;
        }
        char buffer[64 * 1024];
        la_ssize_t n;
        while ((n = api->archive_read_data(a.get(), buffer, sizeof buffer)) > 0) {
            // The limits are checked against the bytes that really come out of the unpacking, and
            // before they are appended, so a part never grows past its limit whatever size the zip
            // declares for it.
            if (target->size() + n > kMaxPartBytes) {
                error = ImportTooBigText(fileName, -1, kMaxPartBytes, name);
                return false;
            }
            total += n;
            if (total > kMaxAllPartsBytes) {
                error = ImportTooBigText(fileName, -1, kMaxAllPartsBytes, QStringLiteral("*"));
                return false;
            }
            target->append(buffer, int(n));
        }
        // The inner loop ends at 0 (end of the entry) as well as on a negative result; only the
        // latter is a failure.
        if (n < 0) {
            error = QString::fromLocal8Bit(api->archive_error_string(a.get()));
            return false;
        }
    }
    // Any result but ARCHIVE_OK ends the loop, a warning included. Only ARCHIVE_EOF means that the
    // whole zip was seen, so a file cut off in the middle is refused instead of read with parts
    // lacking.
    if (rc != ARCHIVE_EOF) {
        error = QString::fromLocal8Bit(api->archive_error_string(a.get()));
        return false;
    }
    return true;
}

// The text of an <si> or <is> element: its <t> texts, rich-text runs joined,
// phonetic runs left out.
QString readStringItem(QXmlStreamReader &x)
{
    // The reader must stand on the start tag of the element and is left on its end tag. Two runs
    // "Ab" and "c" give "Abc".
    QString text;
    // Copied into a QString because the view that name() returns does not outlast the next
    // readNext().
    const QString end = x.name().toString();
    // Counts open <rPh> elements, which hold reading aids for East Asian texts. Their <t> texts
    // would otherwise be mixed into the cell's text.
    int phonetic = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (x.name() == QLatin1String("t") && phonetic == 0)
                text += x.readElementText();
        } else if (x.isEndElement()) {
            if (x.name() == QLatin1String("rPh"))
                --phonetic;
            else if (x.name() == end)
                break;
        }
    }
    return text;
}

// The position in the list is the index that cells of type "s" refer to, so an <si> without text
// must still add its empty entry.
QStringList readSharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("si"))
            strings << readStringItem(x);
    }
    return strings;
}

// A number format shows a date (or a time) when its code has date or time letters
// outside quotes and brackets.
bool formatIsDate(const QString &code, bool *hasTime)
{
    // The order of the tests below matters: the quote comes first so that a closing quote is seen,
    // then everything quoted is skipped, then a backslash takes the next character with it. In
    // "[Red]0.00" the "d" lies inside brackets, so the format stays a plain number.
    bool date = false, time = false, quoted = false;
    int bracket = 0;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('['))
            ++bracket;
        else if (c == QLatin1Char(']'))
            --bracket;
        else if (bracket == 0 && (c == QLatin1Char('d') || c == QLatin1Char('y') || c == QLatin1Char('m')))
            date = true;
        else if (bracket == 0 && (c == QLatin1Char('h') || c == QLatin1Char('s')))
            time = true;
    }
    *hasTime = time;
    // An "m" counts as a date letter even where it means minutes. "mm:ss" therefore sets both
    // flags, and the caller treats it as date and time.
    return date || time;
}

// Per cell style index: 0 plain, 1 date, 2 date and time.
QVector<int> readDateStyles(const QByteArray &xml)
{
    // Format id to kind (1 or 2). The ids set here are built into the file format and usually have
    // no <numFmt> element of their own, so a scan of the part alone would miss them.
    QHash<int, int> formats;
    for (int id : {14, 15, 16, 17})
        formats[id] = 1;
    for (int id : {18, 19, 20, 21, 22, 45, 46, 47})
        formats[id] = 2;
    QVector<int> styles;
    QXmlStreamReader x(xml);
    // <xf> elements also occur under <cellStyleXfs>. Counting those too would shift the list,
    // whose positions must match the "s" attribute of the cells.
    bool inXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("numFmt")) {
                bool hasTime = false;
                const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                if (formatIsDate(x.attributes().value(QLatin1String("formatCode")).toString(), &hasTime))
                    formats[id] = hasTime ? 2 : 1;
            } else if (x.name() == QLatin1String("cellXfs")) {
                inXfs = true;
            } else if (inXfs && x.name() == QLatin1String("xf")) {
                // The kind is looked up at once, which works because the <numFmt> elements stand
                // before <cellXfs> in a styles part. An id that is not known as a date counts as
                // plain.
                styles << formats.value(x.attributes().value(QLatin1String("numFmtId")).toInt(), 0);
            }
        } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
            inXfs = false;
        }
    }
    return styles;
}

// A serial counts days, with the time of day as its fraction, so it is scaled to milliseconds:
// 0.25 gives 21,600,000. It is rounded, not cut, because a fraction such as one third has no exact
// double.
QString serialDateText(double serial, bool withTime)
{
    // Day 0 is 1899-12-30 once the 1900 leap-year quirk of the format is allowed for.
    const qint64 ms = qint64(std::llround(serial * 86400000.0));
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime dt = base.addMSecs(ms);
    return withTime ? dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : dt.date().toString(Qt::ISODate);
}

// The sheet that comes first in the workbook, as a part name.
QString firstSheetPart(const TXlsxParts &parts)
{
    // The order of the <sheet> elements decides which sheet is first, not the number in a part's
    // name: a sheet moved to the front may well be stored as sheet3.xml. The <sheet> element gives
    // only a relation id, which the relations part turns into a name.
    QString rid;
    {
        QXmlStreamReader x(parts.Workbook);
        while (!x.atEnd() && rid.isEmpty()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("sheet"))
                for (const QXmlStreamAttribute &a : x.attributes())
                    if (a.name() == QLatin1String("id"))
                        rid = a.value().toString();
        }
    }
    if (!rid.isEmpty()) {
        QXmlStreamReader x(parts.WorkbookRels);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("Relationship") &&
                x.attributes().value(QLatin1String("Id")) == rid) {
                // A target is either absolute in the container or relative to "xl/":
                // "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" both become
                // "xl/worksheets/sheet1.xml", the form of the keys in Sheets.
                QString target = x.attributes().value(QLatin1String("Target")).toString();
                if (target.startsWith(QLatin1Char('/')))
                    target = target.mid(1);
                else
                    target = QStringLiteral("xl/") + target;
                return target;
            }
        }
    }
    // A workbook without relations: its lowest-numbered sheet.
    QString best;
    for (auto it = parts.Sheets.constBegin(); it != parts.Sheets.constEnd(); ++it)
        if (best.isEmpty() || it.key() < best)
            best = it.key();
    return best;
}

// Splits a reference into 0-based numbers: "AB12" gives 1 * 26 + 2 = 28, so column 27, and row 11.
// Letters alone, digits alone and row 0 are refused. The outputs may already be changed when it
// returns false, so the caller must set them again.
bool parseCellRef(QStringView ref, int &column, int &row)
{
    int i = 0;
    column = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    --column;
    --row;
    return ok && row >= 0;
}

bool readXlsx(const QString &fileName, const TSheetReadLimits &limits, const TSheetReader::TRowSink &sink,
              QString &error)
{
    TXlsxParts parts;
    if (!readZipParts(fileName, parts, error))
        return false;
    const QString sheetName = firstSheetPart(parts);
    // The name may come from a relation that points to no entry of the zip, so it is checked
    // before use.
    if (sheetName.isEmpty() || !parts.Sheets.contains(sheetName)) {
        error = QStringLiteral("The workbook has no worksheet.");
        return false;
    }
    // Both tables must be complete before the first row, as cells hold only indexes into them.
    // Without these parts they are empty: shared texts then read as empty and no number as a date.
    const QStringList shared = readSharedStrings(parts.SharedStrings);
    const QVector<int> dateStyles = readDateStyles(parts.Styles);

    QXmlStreamReader x(parts.Sheets.value(sheetName));
    QStringList cells;
    int rowNumber = -1, nextRow = 0, nextColumn = 0;
    bool inRow = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
            // The row number attribute is optional. After a row with r="3" (index 2), a row
            // without one gets index 3. Rows the sheet leaves out are not handed on at all, so the
            // numbers the sink sees can jump.
            rowNumber = ok && r > 0 ? r - 1 : nextRow;
            nextRow = rowNumber + 1;
            nextColumn = 0;
            // Filled to full width up front, so that a cell can be stored by its column number and
            // the columns a row leaves out stay empty.
            cells = QStringList();
            for (int i = 0; i < limits.MaxColumns; ++i)
                cells << QString();
            inRow = true;
        } else if (x.isEndElement() && x.name() == QLatin1String("row")) {
            inRow = false;
            // Nothing after the first row past the limit is parsed, so an error further down the
            // sheet does not fail the read.
            if (rowNumber >= limits.MaxRows)
                break;
            if (!sink(rowNumber, cells))
                return true;
        } else if (inRow && x.isStartElement() && x.name() == QLatin1String("c")) {
            const QXmlStreamAttributes attrs = x.attributes();
            int column = nextColumn, r = rowNumber;
            // Only the column is taken from the reference; the row stays that of the enclosing
            // <row>. An unreadable reference puts the cell right after the previous one.
            if (attrs.hasAttribute(QLatin1String("r")) && !parseCellRef(attrs.value(QLatin1String("r")), column, r))
                column = nextColumn;
            nextColumn = column + 1;
            const QString type = attrs.value(QLatin1String("t")).toString();
            const int style = attrs.value(QLatin1String("s")).toInt();
            QString value;
            bool haveValue = false;
            // Runs to </c> even for a cell that is then dropped, so the outer loop goes on at the
            // next cell. A formula's <f> is passed over and its stored result in <v> is used.
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == QLatin1String("v")) {
                    value = x.readElementText();
                    haveValue = true;
                } else if (x.isStartElement() && x.name() == QLatin1String("is")) {
                    value = readStringItem(x);
                    haveValue = true;
                } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
                    break;
                }
            }
            if (!haveValue || column < 0 || column >= limits.MaxColumns)
                continue;
            QString text;
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = value.toInt(&ok);
                // value() gives an empty text for an index outside the table.
                text = ok ? shared.value(index) : QString();
            } else if (type == QLatin1String("b")) {
                text = value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr") ||
                       type == QLatin1String("e") || type == QLatin1String("d")) {
                text = value;
            } else {
                bool ok = false;
                const double v = value.toDouble(&ok);
                // Reached by cells with type "n" or no type. Serials of dates have no type of
                // their own; only the cell's style tells them from ordinary numbers.
                const int kind = dateStyles.value(style, 0);
                if (!ok)
                    text = value;
                else if (kind > 0)
                    text = serialDateText(v, kind == 2 || std::floor(v) != v);
                else
                    text = TSheetReader::NumberText(v);
            }
            cells[column] = text;
        }
    }
    // A sheet that breaks off is told apart from one with malformed XML. In either case the rows
    // already handed to the sink stay with the caller.
    if (x.hasError() && x.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        error = QStringLiteral("The worksheet cannot be read: %1").arg(x.errorString());
        return false;
    }
    if (x.hasError()) {
        error = QStringLiteral("The worksheet ends early.");
        return false;
    }
    return true;
}

// ---- .xls ----------------------------------------------------------------------

bool readXls(const QString &fileName, const TSheetReadLimits &limits, const TSheetReader::TRowSink &sink,
             QString &error)
{
    // The library reads the whole file: one bigger than any sheet needs is refused first.
    const qint64 size = QFileInfo(fileName).size();
    // The size on disk is checked before the library is even loaded.
    if (size > TSheetReader::MaxXlsFileBytes) {
        error = ImportTooBigText(fileName, size, TSheetReader::MaxXlsFileBytes);
        return false;
    }
    QString why;
    const TFreexlApi *api = FreexlApi(&why);
    if (!api) {
        error = QStringLiteral("The Excel 97-2003 library cannot be loaded: %1").arg(why);
        return false;
    }
    const void *handle = nullptr;
    const int rc = api->freexl_open(QFile::encodeName(fileName).constData(), &handle);
    // Closes the workbook on every return below. It holds a reference to the handle and stands
    // before the check of rc, so a handle set by an open that failed is closed too.
    struct TCloser
    {
        const TFreexlApi *api;
        const void *&h;
        ~TCloser()
        {
            if (h)
                api->freexl_close(h);
        }
    } closer{api, handle};
    if (rc != FREEXL_OK) {
        error = QStringLiteral("The file is no Excel 97-2003 workbook (FreeXL error %1).").arg(rc);
        return false;
    }
    // The dimensions and cell values asked for below are those of the active worksheet, so this
    // selection has to come first.
    if (api->freexl_select_active_worksheet(handle, 0) != FREEXL_OK) {
        error = QStringLiteral("The workbook has no worksheet.");
        return false;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (api->freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
        error = QStringLiteral("The worksheet cannot be read.");
        return false;
    }
    const int rowCount = std::min<int>(int(rows), limits.MaxRows);
    const int columnCount = std::min<int>(int(columns), limits.MaxColumns);
    for (int r = 0; r < rowCount; ++r) {
        QStringList cells;
        // Goes to MaxColumns and not to columnCount, so that columns the sheet lacks are added as
        // empty texts and rows are as long as those from an .xlsx.
        for (int c = 0; c < limits.MaxColumns; ++c) {
            QString text;
            if (c < columnCount) {
                FreeXL_CellValue cell;
                const int cellRc = api->freexl_get_cell_value(handle, unsigned(r), (unsigned short)c, &cell);
                if (cellRc != FREEXL_OK) {
                    // Names the cell as a spreadsheet shows it: column 27 and row 11 give "AB12".
                    error = QStringLiteral("The cell %1%2 cannot be read (FreeXL error %3).")
                                .arg(TSheetReader::ColumnName(c))
                                .arg(r + 1)
                                .arg(cellRc);
                    return false;
                }
                switch (cell.type) {
                case FREEXL_CELL_INT:
                    text = QString::number(cell.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    text = TSheetReader::NumberText(cell.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                // FreeXL delivers dates and times already as text, so no style lookup is needed
                // here, unlike for an .xlsx.
                case FREEXL_CELL_TIME:
                    text = QString::fromUtf8(cell.value.text_value);
                    break;
                default:
                    break;
                }
            }
            cells << text;
        }
        if (!sink(r, cells))
            return true;
    }
    return true;
}

// A file that cannot be opened or is shorter than two bytes counts as no zip and goes on to
// readXls, which reports the failure.
bool isZipFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(2) == "PK";
}

} // namespace

// Part decides first: "*" gives the text for all parts together and any other name the text for
// that part, both without using Bytes. Bytes counts only when Part is empty.
QString ImportTooBigText(const QString &FileName, qint64 Bytes, qint64 LimitBytes, const QString &Part)
{
    const QString name = QFileInfo(FileName).fileName();
    const qint64 mb = 1024 * 1024;
    // Whole megabytes, rounded down. A file of 160 MB and 10 bytes would read as 160 MB against a
    // limit of 160 MB, so the size below is raised to at least 161.
    const qint64 limit = LimitBytes / mb;
    // A size of a few bytes over the limit still reads as more than the limit.
    const qint64 size = std::max(Bytes / mb, limit + 1);
    const bool pl = ActiveLanguage() == LanguagePolish;
    QString text;
    if (Part == QLatin1String("*"))
        text = pl ? QString::fromUtf8("Plik %1 jest za duży do importu: jego arkusze mają razem ponad %2 MB.")
                        .arg(name)
                        .arg(limit)
                  : QStringLiteral("The file %1 is too big to import: its sheets hold more than %2 MB together.")
                        .arg(name)
                        .arg(limit);
    else if (!Part.isEmpty())
        text = pl ? QString::fromUtf8("Plik %1 jest za duży do importu: jego część %2 ma ponad %3 MB.")
                        .arg(name, Part)
                        .arg(limit)
                  : QStringLiteral("The file %1 is too big to import: its part %2 holds more than %3 MB.")
                        .arg(name, Part)
                        .arg(limit);
    else if (Bytes >= 0)
        text = pl ? QString::fromUtf8("Plik %1 jest za duży do importu (%2 MB, najwyżej %3 MB).")
                        .arg(name)
                        .arg(size)
                        .arg(limit)
                  : QStringLiteral("The file %1 is too big to import (%2 MB, at most %3 MB).").arg(name).arg(size).arg(limit);
    else
        text = pl ? QString::fromUtf8("Plik %1 jest za duży do importu (najwyżej %2 MB).").arg(name).arg(limit)
                  : QStringLiteral("The file %1 is too big to import (at most %2 MB).").arg(name).arg(limit);
    return text + (pl ? QString::fromUtf8(" Nic nie zaimportowano.") : QStringLiteral(" Nothing was imported."));
}

// A limit of zero or less succeeds without opening the file or calling the sink. Error may be
// null; otherwise it is emptied on success, so a text from an earlier call does not remain.
bool TSheetReader::ReadFirstSheet(const QString &FileName, const TSheetReadLimits &Limits, const TRowSink &Sink,
                                  QString *Error)
{
    QString error;
    bool ok = false;
    if (!QFileInfo(FileName).isFile())
        error = QStringLiteral("The file %1 does not exist.").arg(FileName);
    else if (Limits.MaxColumns <= 0 || Limits.MaxRows <= 0)
        ok = true;
    else if (isZipFile(FileName))
        ok = readXlsx(FileName, Limits, Sink, error);
    else
        ok = readXls(FileName, Limits, Sink, error);
    if (Error)
        *Error = ok ? QString() : error;
    return ok;
}

bool TSheetReader::ReadFirstSheet(const QString &FileName, const TSheetReadLimits &Limits, QVector<QStringList> &Rows,
                                  QString *Error)
{
    // Rows collected before a failure stay in the list, so the result has to be checked before the
    // list is used.
    Rows.clear();
    return ReadFirstSheet(
        FileName, Limits,
        [&](int Row, const QStringList &Cells) {
            // Keeps the list index equal to the row number. If rows 0 and 3 are handed on, empty
            // rows are added for 1 and 2. The list ends with the last row handed on.
            while (Rows.size() < Row) {
                QStringList empty;
                for (int i = 0; i < Limits.MaxColumns; ++i)
                    empty << QString();
                Rows << empty;
            }
            // A row whose number is already in the list is dropped: the first one stays.
            if (Rows.size() == Row)
                Rows << Cells;
            return true;
        },
        Error);
}

// Letters count from 1 with no zero digit, hence the c - 1 in each step. For column 27, c is 28:
// 27 % 26 gives "B", then c = 27 / 26 = 1 gives "A", so "AB". A negative column gives an empty
// text.
QString TSheetReader::ColumnName(int Column)
{
    QString name;
    for (int c = Column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar('A' + (c - 1) % 26));
    return name;
}

// The reverse of ColumnName, in either case: "ab" gives 1 * 26 + 2 - 1 = 27. One character outside
// A to Z, such as a digit or a blank, makes the whole text invalid.
int TSheetReader::ColumnIndex(const QString &Letters)
{
    int column = 0;
    for (QChar ch : Letters) {
        const QChar c = ch.toUpper();
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return -1;
        column = column * 26 + (c.unicode() - 'A' + 1);
    }
    return Letters.isEmpty() ? -1 : column - 1;
}

QString TSheetReader::NumberText(double Value)
{
    if (!std::isfinite(Value))
        return QString();
    // Whole numbers are printed as integers, so 3.0 gives "3". The bound keeps the value well
    // inside the range of qint64.
    if (Value == std::floor(Value) && std::fabs(Value) < 1e15)
        return QString::number(qint64(Value));
    // 15 significant digits, the precision a workbook keeps; no exponent for the
    // magnitudes of prices and masses.
    QString text = QString::number(Value, 'g', 15);
    // The 'g' format changes to an exponent below 0.0001 and for whole numbers from 1e15 up.
    // 0.00001 first gives "1e-05", then "0.000010000000000" and, without the trailing zeros,
    // "0.00001". The point is removed only after the zeros, when no decimals are left.
    if (text.contains(QLatin1Char('e'))) {
        text = QString::number(Value, 'f', 15);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}
