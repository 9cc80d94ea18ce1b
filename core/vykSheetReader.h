#pragma once
// Reads the cells of a workbook's first worksheet as texts, for the imports that
// take spreadsheets (dictionaries and customers, waste statements):
//   - .xlsx (Office Open XML): the zip container is read with libarchive, the
//     workbook, its relations, the shared strings and the first sheet with
//     QXmlStreamReader;
//   - .xls (the binary workbook of Excel 97-2003) through FreeXL.
// Which of the two is chosen by the file's content (a zip starts with "PK"), so a
// workbook saved under the other extension still reads.
//
// Limits against damaged or hostile files: an .xls file, one part of an .xlsx and
// all its parts read together have upper sizes (TSheetReader::Max...Bytes); going
// over one fails the read before any row is handed on, with ImportTooBigText.
//
// A cell's text is what it holds: a text as written, a number in its shortest form
// with a point as decimal separator and no exponent for ordinary magnitudes
// ("12.5", "3", "0.001"), a boolean "TRUE"/"FALSE", a date of an .xls as
// "yyyy-mm-dd" (with " hh:mm:ss" when it has a time). Formulas give their stored
// result. An empty cell gives the empty text.
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct TSheetReadLimits
{
    int MaxColumns = 26; // columns A .. the MaxColumns-th are read
    int MaxRows = 65535; // rows 1 .. MaxRows are read
};

// The reason an import refuses a file too big for it, in the interface language:
// the file's name, its size in MB (Bytes below 0: not told), the limit and, for a
// workbook, the part (or "*" for all its sheets together) that went over it. It
// says that nothing was imported.
QString ImportTooBigText(const QString &FileName, qint64 Bytes, qint64 LimitBytes, const QString &Part = QString());

class TSheetReader
{
public:
    // Called with each row read, in sheet order (0-based row number, its cells, each
    // row MaxColumns long). Returning false stops the reading.
    using TRowSink = std::function<bool(int Row, const QStringList &Cells)>;

    // Reads the first worksheet. False with Error set when the file cannot be opened or
    // is not a workbook, or when reading fails part way (the rows handed on before the
    // failure stay handed on).
    static bool ReadFirstSheet(const QString &FileName, const TSheetReadLimits &Limits, const TRowSink &Sink,
                               QString *Error = nullptr);
    // Every row of the range in one list (rows without any value included).
    static bool ReadFirstSheet(const QString &FileName, const TSheetReadLimits &Limits, QVector<QStringList> &Rows,
                               QString *Error = nullptr);

    static constexpr qint64 MaxPartBytes = 96ll * 1024 * 1024;
    static constexpr qint64 MaxAllPartsBytes = 160ll * 1024 * 1024;
    static constexpr qint64 MaxXlsFileBytes = 160ll * 1024 * 1024;

    // "A" for 0, "Z" for 25, "AA" for 26 ...; and back (-1 for a text that is no column).
    static QString ColumnName(int Column);
    static int ColumnIndex(const QString &Letters);
    // The text of a number cell: shortest exact form, point separator.
    static QString NumberText(double Value);
};
