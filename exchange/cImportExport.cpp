/*
 * Reads a separated text file or a spreadsheet into rows of text cells, gives the cells target
 * fields by position, and sends the checked rows to a stored procedure. LoadFile fills Items and
 * then maps TargetColumns onto them, so the target columns have to be added before it. The mapping
 * is repeated in the cells of every row: the setters walk all rows, while the getters read the
 * first one. Values stay text until ImportRows binds them, and there the type of the procedure's
 * parameter decides how each is parsed. A value that does not parse throws and fails its own row.
 */
#include "exchange/cImportExport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QStringDecoder>

#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/vykSheetReader.h"
#include "core/decimal/Decimal.h"
#include "core/DecimalDb.h"

Q_LOGGING_CATEGORY(lcImport, "vyk.import")

namespace {

// How a procedure parameter takes a text.
enum class TParamKind
{
    Text,
    Number,
    Date,
    Time,
    DateTime,
    Boolean,
};

// Firebird's field types (RDB$FIELDS.RDB$FIELD_TYPE).
TParamKind kindOfFieldType(int type)
{
    switch (type) {
    case 7:   // SMALLINT
    case 8:   // INTEGER
    case 16:  // BIGINT, and NUMERIC/DECIMAL stored in 64 bits
    case 10:  // FLOAT
    case 27:  // DOUBLE PRECISION
    case 26:  // INT128
        return TParamKind::Number;
    case 12:
        return TParamKind::Date;
    case 13:
        return TParamKind::Time;
    case 35:
        return TParamKind::DateTime;
    case 23:
        return TParamKind::Boolean;
    // Character fields come here, and so does every type not listed above; their value is bound
    // without parsing.
    default:
        return TParamKind::Text;
    }
}

// The input parameters of a procedure and how each takes a text.
QHash<QString, TParamKind> inputKinds(TDbTransaction &trans, const QString &procedure)
{
    // Keyed by the parameter name in upper case; ImportRows looks names up the same way.
    QHash<QString, TParamKind> kinds;
    TDbQuery q;
    // The system tables pad names with blanks, so without the trim the keys would not match a
    // field name. The type sits in RDB$FIELDS, reached through the parameter's field source.
    // Parameter type 0 means input, which keeps output parameters out of the result.
    PrepareQuery(&q, &trans,
                 QStringLiteral("select trim(p.RDB$PARAMETER_NAME) as NAME, f.RDB$FIELD_TYPE as FIELD_TYPE "
                                "from RDB$PROCEDURE_PARAMETERS p join RDB$FIELDS f on f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE "
                                "where p.RDB$PROCEDURE_NAME = :NAME and p.RDB$PARAMETER_TYPE = 0"));
    q.ParamByName(QStringLiteral("NAME")).SetAsString(procedure);
    for (q.Open(); !q.Eof(); q.Next())
        kinds.insert(q.FieldByName(QStringLiteral("NAME")).AsString().toUpper(),
                     kindOfFieldType(q.FieldByName(QStringLiteral("FIELD_TYPE")).AsInteger()));
    q.Close();
    return kinds;
}

// A number as written in a file: blanks (grouping) dropped; a comma or a point as the
// decimal separator; when both are used the later one is the separator.
TDecimal parseNumber(const QString &text, const QString &field)
{
    // "1 234,50" becomes "1234,50" here and "1234.50" at the last replacement.
    QString t;
    for (QChar c : text)
        if (!c.isSpace() && c != QChar(0x00A0))
            t += c;
    const int comma = t.lastIndexOf(QLatin1Char(',')), point = t.lastIndexOf(QLatin1Char('.'));
    // "1.234,50" has its comma at 5 and its point at 1, so the points are dropped and 1234.50
    // results; "1,234.50" loses its comma and gives the same number. With a single kind of
    // separator nothing is dropped: "1,234" is read as 1.234.
    if (comma >= 0 && point >= 0) {
        const QChar grouping = comma > point ? QLatin1Char('.') : QLatin1Char(',');
        t.remove(grouping);
    }
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    try {
        return TDecimal::FromString(t);
    } catch (const EDecimalError &) {
        // Turned into a database error so that it fails the row like an error of the procedure
        // does. The message quotes the text as it was in the file, not the cleaned copy.
        throw EDatabaseError(QStringLiteral("\"%1\" is not a number (%2)").arg(text, field), 0, QStringLiteral("22018"));
    }
}

// The first format that fits the whole text wins. A format without a time gives midnight, and the
// slash form puts the day first, so "03/04/2024" is the third of April.
QDateTime parseDateTime(const QString &text, const QString &field)
{
    static const char *formats[] = {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-ddThh:mm:ss",
                                    "yyyy-MM-dd",          "dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy hh:mm",
                                    "dd.MM.yyyy",          "dd-MM-yyyy",          "yyyy.MM.dd",
                                    "dd/MM/yyyy"};
    for (const char *f : formats) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    throw EDatabaseError(QStringLiteral("\"%1\" is not a date (%2)").arg(text, field), 0, QStringLiteral("22007"));
}

// The forms with a single h accept hours such as "7:05"; a time without seconds gets zero seconds.
QTime parseTime(const QString &text, const QString &field)
{
    for (const char *f : {"hh:mm:ss", "hh:mm", "h:mm:ss", "h:mm"}) {
        const QTime t = QTime::fromString(text, QLatin1String(f));
        if (t.isValid())
            return t;
    }
    throw EDatabaseError(QStringLiteral("\"%1\" is not a time (%2)").arg(text, field), 0, QStringLiteral("22007"));
}

// The parsers run before the setter is called, so a value that cannot be read throws out of here
// with the parameter still unset.
void bindText(TDbParam &param, TParamKind kind, const QString &value, const QString &field)
{
    switch (kind) {
    case TParamKind::Number:
        SetParamDecimal(param, parseNumber(value, field));
        break;
    case TParamKind::Date:
        // A time written after the date is accepted and dropped.
        param.SetAsDate(parseDateTime(value, field).date());
        break;
    case TParamKind::DateTime:
        param.SetAsDateTime(parseDateTime(value, field));
        break;
    case TParamKind::Time:
        param.SetAsTime(parseTime(value, field));
        break;
    case TParamKind::Boolean: {
        // Case is ignored. A word outside this list binds false and raises no error, unlike an
        // unreadable number or date.
        const QString v = value.toUpper();
        param.SetAsBoolean(v == QLatin1String("1") || v == QLatin1String("T") || v == QLatin1String("TRUE") ||
                           v == QLatin1String("Y") || v == QLatin1String("TAK"));
        break;
    }
    case TParamKind::Text:
        // Empty values arrive here as well, since ImportRows skips them for the other kinds only.
        param.SetAsString(value);
        break;
    }
}

} // namespace

int SplitQuotedLine(const QString &Line, QChar Separator, QChar Quote, QStringList &List)
{
    List.clear();
    QString field;
    bool inQuotes = false;
    for (QChar c : Line) {
        // With ";" as separator, a;"b;c";d gives three fields: the second separator falls between
        // quotes and stays in the text. A quote that is never closed keeps the rest of the line in
        // one field.
        if (c == Separator && !inQuotes) {
            List << field;
            field.clear();
            continue;
        }
        // The quote is added before it flips the state, so it stays in the field for StripQuotes
        // to remove. A doubled quote flips twice and leaves the state as it was.
        field += c;
        if (c == Quote)
            inQuotes = !inQuotes;
    }
    // The last field has no separator after it. An empty line therefore gives one empty field, and
    // "a;" gives two.
    List << field;
    return int(List.size());
}

QString TImportExportManager::StripQuotes(const QString &Field)
{
    // A lone quote character is both the first and the last one; the size check leaves it as it
    // is.
    if (Field.size() >= 2) {
        const QChar first = Field.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && Field.back() == first)
            return Field.mid(1, Field.size() - 2);
    }
    return Field;
}

QString TImportExportManager::ProcedureName(int TargetKind)
{
    if (TargetKind == 1)
        return QStringLiteral("PR_TAB_KLIENT_ADD_IMPORT");
    // The dictionary number is one less than the kind: 2 gives PR_TAB1_ADD_IMPORT and 12 gives
    // PR_TAB11_ADD_IMPORT.
    if (TargetKind >= 2 && TargetKind <= 12)
        return QStringLiteral("PR_TAB%1_ADD_IMPORT").arg(TargetKind - 1);
    // ImportRows takes the empty name as "no import for this kind" and stops before it touches the
    // database.
    return QString();
}

void TImportExportManager::AddTargetColumn(const QString &Caption, const QString &FieldName)
{
    // The order of the calls is the mapping: the first column added takes the first cell of each
    // row. The number of columns also limits how many a spreadsheet read takes.
    TargetColumns.push_back({Caption, FieldName});
}

QStringList TImportExportManager::ReadTextLines(const QString &FileName, QString *Error)
{
    QFile f(FileName);
    // Error stays untouched when the file cannot be opened; only the size limit fills it.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    if (f.size() > MaxTextFileBytes) {
        if (Error)
            *Error = ImportTooBigText(FileName, f.size(), MaxTextFileBytes);
        return {};
    }
    // The read has its own limit, so a file that grows after the size check still cannot fill the
    // memory.
    const QByteArray bytes = f.read(MaxTextFileBytes + 1);
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // FF FE marks little-endian UTF-16, FE FF big-endian. The two bytes of the mark are cut
        // off before decoding.
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = decoder(bytes.mid(2));
    } else {
        QStringDecoder utf8(QStringConverter::Utf8);
        // The conversion happens on the assignment to text, so hasError has an answer only after
        // this line. Plain ASCII is valid UTF-8 and needs no second decoding.
        text = utf8(bytes);
        if (utf8.hasError())
            text = FromAnsi(bytes); // the station's code page, through iconv
    }
    // Lines are cut before quotes are looked at, so a line break inside quotes still ends the row.
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece, and ends up as "a" and "b".
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // A final line break does not start another line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int TImportExportManager::GetRowCount(const QString &FileName) const
{
    if (SourceKind == 1)
        return 1000;
    if (!QFileInfo(FileName).isFile())
        return 0;
    // Header and blank lines count too, which fits OnLoadProgress: it reports line numbers, not
    // rows kept. The whole file is read and decoded for this.
    return int(ReadTextLines(FileName).size());
}

bool TImportExportManager::LoadFile(const QString &FileName)
{
    // Cleared before any check, so a failed load never leaves the rows or the message of an
    // earlier file.
    Items.clear();
    LastLoadError.clear();
    if (!QFileInfo(FileName).isFile())
        return false;
    const bool ok = SourceKind == 1 ? loadSpreadsheet(FileName) : loadTextFile(FileName);
    // Runs after a failed read too, because the rows a spreadsheet gave before the error stay in
    // Items and need their fields.
    mapTargetColumns();
    // False with an empty LastLoadError means a file that is missing, cannot be opened or holds no
    // usable row.
    return ok && !Items.isEmpty();
}

bool TImportExportManager::loadTextFile(const QString &FileName)
{
    const QStringList lines = ReadTextLines(FileName, &LastLoadError);
    // LoadFile has just cleared the message, so a text here comes from this read.
    if (!LastLoadError.isEmpty()) {
        qCWarning(lcImport) << "text file not read:" << LastLoadError;
        return false;
    }
    for (int i = 0; i < lines.size(); ++i) {
        // The first physical line is skipped, even when it is blank.
        if (i == 0 && Settings.SkipFirstLine)
            continue;
        const QString &line = lines[i];
        // Blank lines make no row, but ";;" is not blank and makes a row of three empty cells.
        if (line.trimmed().isEmpty())
            continue;
        QStringList fields;
        SplitQuotedLine(line, Settings.Separator, QLatin1Char('"'), fields);
        TImportExportItem item;
        for (const QString &f : fields) {
            TImportExportColumn c;
            c.Value = StripQuotes(f);
            item.Columns.push_back(c);
        }
        // Rows keep their own number of cells, so later code has to check a column index against
        // each row.
        Items.push_back(item);
        if (OnLoadProgress)
            OnLoadProgress(i + 1);
    }
    return true;
}

bool TImportExportManager::loadSpreadsheet(const QString &FileName)
{
    // Only as many columns as the grid offers (at most A..Z), rows 1..65535.
    TSheetReadLimits limits;
    limits.MaxColumns = std::min(int(TargetColumns.size()), 26);
    limits.MaxRows = 65535;
    // Without target columns nothing is read, and LoadFile then returns false with no message.
    if (limits.MaxColumns <= 0)
        return true;
    const bool ok = TSheetReader::ReadFirstSheet(
        FileName, limits,
        [this](int, const QStringList &cells) {
            TImportExportItem item;
            bool any = false;
            for (const QString &v : cells) {
                TImportExportColumn c;
                c.Value = v.trimmed();
                any = any || !c.Value.isEmpty();
                item.Columns.push_back(c);
            }
            // A row whose cells are all blank after trimming is left out, as a blank line is in a
            // text file.
            if (any)
                Items.push_back(item);
            return true;
        },
        &LastLoadError);
    if (!ok)
        qCWarning(lcImport) << "spreadsheet not read:" << LastLoadError;
    return ok;
}

void TImportExportManager::mapTargetColumns()
{
    // Matched by position alone. With three target columns and a row of five cells, the last two
    // keep an empty FieldName, and ImportRows passes over them.
    for (int i = 0; i < TargetColumns.size(); ++i)
        for (TImportExportItem &item : Items)
            if (i < item.Columns.size()) {
                item.Columns[i].Caption = TargetColumns[i].Caption;
                item.Columns[i].FieldName = TargetColumns[i].FieldName;
            }
}

int TImportExportManager::GetMaxColumnCount() const
{
    // Rows may differ in length; the longest one sets the width of the preview.
    int n = 0;
    for (const TImportExportItem &item : Items)
        n = std::max(n, int(item.Columns.size()));
    return n;
}

QString TImportExportManager::GetColumnCaption(int Index) const
{
    // The first row speaks for the mapping of all rows; an index outside it gives an empty text.
    if (Items.isEmpty() || Index < 0 || Index >= Items.first().Columns.size())
        return QString();
    return Items.first().Columns[Index].Caption;
}

QString TImportExportManager::GetColumnFieldName(int Index) const
{
    if (Items.isEmpty() || Index < 0 || Index >= Items.first().Columns.size())
        return QString();
    return Items.first().Columns[Index].FieldName;
}

void TImportExportManager::SetColumnCaption(int Index, const QString &Value)
{
    // Every row carries the mapping, so all are changed; rows too short for the index are passed
    // over.
    for (TImportExportItem &item : Items)
        if (Index >= 0 && Index < item.Columns.size())
            item.Columns[Index].Caption = Value;
}

void TImportExportManager::SetColumnFieldName(int Index, const QString &Value)
{
    for (TImportExportItem &item : Items)
        if (Index >= 0 && Index < item.Columns.size())
            item.Columns[Index].FieldName = Value;
}

void TImportExportManager::SetColumnSelected(int Index, bool Value)
{
    // The flag belongs to the position in the file. Moving a column swaps caption and field but
    // leaves this flag where it is.
    for (TImportExportItem &item : Items)
        if (Index >= 0 && Index < item.Columns.size())
            item.Columns[Index].Selected = Value;
}

void TImportExportManager::MoveColumnUp(int Index)
{
    if (Index <= 0)
        return;
    // All four texts are read before the first write, because the setters overwrite the row the
    // getters read. With Name, Code, City, moving index 2 up gives Name, City, Code over unchanged
    // values.
    const QString caption = GetColumnCaption(Index), field = GetColumnFieldName(Index);
    const QString prevCaption = GetColumnCaption(Index - 1), prevField = GetColumnFieldName(Index - 1);
    SetColumnCaption(Index, prevCaption);
    SetColumnFieldName(Index, prevField);
    SetColumnCaption(Index - 1, caption);
    SetColumnFieldName(Index - 1, field);
}

void TImportExportManager::MoveColumnDown(int Index)
{
    if (Index < 0 || Index + 1 >= GetMaxColumnCount())
        return;
    // Moving a column down is the same swap as moving its lower neighbour up.
    MoveColumnUp(Index + 1);
}

bool TImportExportManager::ImportRows(int DuplicateMode)
{
    const QString procName = ProcedureName(TargetKind);
    if (procName.isEmpty())
        return false;
    TDbTransaction trans;
    TDbStoredProc proc;
    QHash<QString, TParamKind> kinds;
    InitTransaction(&trans);
    // The parameter types are read and the procedure prepared once, before the rows. A failure
    // here returns with the rows' statuses untouched.
    const TDbOutcome<bool> prepared = OpenDbOperation(&trans, false, false, [&] {
        kinds = inputKinds(trans, procName);
        PrepareStoredProc(&proc, &trans, procName);
        return true;
    });
    if (prepared.Failed) {
        qCWarning(lcImport) << "import procedure not prepared:" << prepared.Message;
        return false;
    }
    // Each row in a transaction of its own, started once its parameters are bound.
    TDbRunOptions eachRow;
    eachRow.CommitEarlierWork = true;
    eachRow.Start = false;
    int processed = 0;
    for (TImportExportItem &item : Items) {
        if (!item.Checked) {
            // Replaces the status an earlier run may have left on the row.
            item.Status = StatusNotImported;
        } else {
            const TDbOutcome<bool> stored = RunDbOperationWith(&trans, false, eachRow, [&] {
                // One prepared procedure serves all rows. Without clearing, a parameter this row
                // does not fill would keep the value of the row before.
                for (int i = 0; i < proc.ParamCount(); ++i)
                    if (proc.Params(i).Direction == TDbParam::ptInput)
                        proc.Params(i).Clear();
                for (const TImportExportColumn &c : item.Columns) {
                    const QString value = StripQuotes(c.Value.trimmed());
                    if (!c.Selected || c.FieldName.isEmpty())
                        continue;
                    TDbParam *param = proc.FindParam(c.FieldName);
                    // Thrown inside the row's operation, so a wrong field shows up as a failed row
                    // and the loop goes on.
                    if (!param || param->Direction != TDbParam::ptInput)
                        throw EDatabaseError(
                            QStringLiteral("The field %1 cannot be imported into this table.").arg(c.FieldName));
                    const TParamKind kind = kinds.value(c.FieldName.toUpper(), TParamKind::Text);
                    if (value.isEmpty() && kind != TParamKind::Text)
                        continue; // stays NULL
                    bindText(*param, kind, value, c.FieldName);
                }
                // Set after the cells, since the clearing above has emptied it and a cell mapped
                // to this name must not win.
                proc.ParamByName(QStringLiteral("IMPORT_TYPE")).SetAsInteger(DuplicateMode);
                // Reached only when all values could be bound, so an unreadable number or date is
                // reported before the row starts a transaction.
                if (!trans.Active())
                    trans.StartTransaction();
                proc.ExecProc();
                const TDbValue &status = proc.ParamByName(QStringLiteral("IMPORT_STATUS"));
                // A procedure that leaves its status NULL counts as status 0.
                item.Status = status.IsNull() ? 0 : status.AsInteger();
                item.ErrorText.clear();
                return true;
            });
            if (stored.Failed) {
                item.ErrorText = stored.Message;
                item.Status = StatusFailed;
            }
        }
        // Unchecked rows count as well, so the last call reports the size of Items.
        ++processed;
        if (OnImportProgress)
            OnImportProgress(processed);
    }
    // The end is committed when it can be; a failure is only logged.
    TDbRunOptions end;
    end.Start = false;
    end.RollBack = false;
    const TDbOutcome<bool> ended = RunDbOperationWith(&trans, false, end, [] { return true; });
    if (ended.Failed)
        qCWarning(lcImport) << "import end:" << ended.Message;
    // True means the loop ran, even when rows failed; the outcome is in each row's Status. Checked
    // is not changed, so a second run sends the same rows again.
    return true;
}
