#pragma once
// Import of customers and dictionary records from a file: a separated text file
// (.csv, .txt) or a spreadsheet (.xls, .xlsx). The manager reads the file into rows
// of text columns, lets the preview window map the file's columns onto the grid's
// columns, choose rows and columns and the duplicate rule, and sends every chosen
// row to the database procedure that adds imported records to the grid's table
// (PR_TAB_KLIENT_ADD_IMPORT for customers, PR_TAB<n>_ADD_IMPORT for dictionary
// table n). Each row keeps the outcome of its own import.
//
// Text files: the encoding is taken from the byte-order mark; without one a file
// that is valid UTF-8 is read as UTF-8, any other as the station's code page (1250),
// so no character is lost on the way in. The parameters a row fills are bound by
// name with the procedure's own types: a number as an exact decimal whether it was
// written with a comma or a point, a date as a date, a text as it stands.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct TImportExportSettings
{
    QChar Separator = QLatin1Char(' '); // the separator window sets "," or ";"
    bool SkipFirstLine = false;
};

// One target column offered by the calling grid.
struct TImportExportConfigColumn
{
    QString Caption;   // the grid column's title
    QString FieldName; // the grid column's field, the import procedure's parameter
};

// One cell of a read row.
struct TImportExportColumn
{
    QString Caption;   // of the target column mapped onto this position (empty: none)
    QString FieldName;
    bool Selected = true; // the column takes part in the import
    QString Value;
};

// One read row.
struct TImportExportItem
{
    QVector<TImportExportColumn> Columns; // in file order
    // -1 not imported (or not checked), 5 failed (ErrorText), any other value the
    // procedure's IMPORT_STATUS.
    int Status = -1;
    bool Checked = true;
    QString ErrorText;
};

class TImportExportManager
{
public:
    // Row statuses of the station's import procedures (the preview shows the status as
    // the picture of that index; eight pictures, 0 to 7).
    static constexpr int StatusNotImported = -1;
    static constexpr int StatusAdded = 1;
    static constexpr int StatusDuplicate = 2;
    static constexpr int StatusNoName = 3;
    static constexpr int StatusFailed = 5;

    TImportExportManager() = default;

    TImportExportSettings Settings;
    QVector<TImportExportItem> Items;
    QVector<TImportExportConfigColumn> TargetColumns;
    QString SourceName;   // the target table's name shown in the preview header
    quint8 TargetKind = 0; // 1 customers, 2..12 dictionary tables 1..11
    quint8 SourceKind = 0; // 0 separated text file, 1 spreadsheet
    std::function<void(int Line)> OnLoadProgress;
    std::function<void(int Rows)> OnImportProgress;

    void AddTargetColumn(const QString &Caption, const QString &FieldName);
    void ClearTargetColumns() { TargetColumns.clear(); }
    void SetSourceKind(quint8 Kind) { SourceKind = Kind; }

    // The number of lines of a text file (0 when it does not exist); 1000 for a
    // spreadsheet. Only the maximum of a progress bar.
    int GetRowCount(const QString &FileName) const;
    // Reads the file into Items; true when at least one row was read. For a
    // spreadsheet a reading error gives false and keeps the rows read before it.
    bool LoadFile(const QString &FileName);
    // Why the last LoadFile of a spreadsheet gave false after a reading error.
    QString LastLoadError;

    int GetMaxColumnCount() const;
    QString GetColumnCaption(int Index) const;
    QString GetColumnFieldName(int Index) const;
    void SetColumnCaption(int Index, const QString &Value);
    void SetColumnFieldName(int Index, const QString &Value);
    void SetColumnSelected(int Index, bool Value);
    // Swap the mapping (caption and field) of a position with the previous or next one;
    // the values stay where they are.
    void MoveColumnUp(int Index);
    void MoveColumnDown(int Index);

    // Sends the checked rows to the table's import procedure, one call and one commit
    // each; a failing row is rolled back alone (status 5 with its message). Duplicate
    // mode: 0 no check, 1 by name, 2 by name and code. False when the target kind has
    // no procedure or the procedure cannot be prepared.
    bool ImportRows(int DuplicateMode);

    // The import procedure of a target kind; empty for none.
    static QString ProcedureName(int TargetKind);
    // The lines of a text file as texts (see the encoding rule above); empty when the
    // file cannot be read.
    static QStringList ReadTextLines(const QString &FileName, QString *Error = nullptr);
    // A text file bigger than this is refused (Error says so): an import file of
    // that size is no dictionary, and reading it whole would fill the memory.
    static constexpr qint64 MaxTextFileBytes = 32ll * 1024 * 1024;
    // Removes one pair of enclosing quotes (double or single) from a field of at least
    // two characters that starts and ends with the same quote.
    static QString StripQuotes(const QString &Field);

private:
    void mapTargetColumns();
    bool loadTextFile(const QString &FileName);
    bool loadSpreadsheet(const QString &FileName);
};

// Splits a line at the separators outside quotes; quote characters stay in the
// fields. Returns the number of fields (the separators outside quotes plus one).
int SplitQuotedLine(const QString &Line, QChar Separator, QChar Quote, QStringList &List);
