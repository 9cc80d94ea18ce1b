#pragma once
// The waste summaries: the seventeen kinds with their names, the chosen year, months
// and customer, the title of a summary, the column letters and formulas of its sheet,
// and the archive of generated summaries in the station database (the workbook kept
// packed into a 7z archive).
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

#include "invoices/model/decimal/Decimal.h"

class QComboBox;
class QWidget;

// One value of a row: a day of the month or a month, in Mg.
struct TWasteStatementItemDetail
{
    int Key = 0;
    TDecimal Value;
};

// One row of a summary sheet; masses in Mg.
class TWasteStatementItem
{
public:
    int Number = 0;
    int ProductId = 0;
    int CustomerId = 0; // below 0: the closing rows (-5 total)
    QString WasteCode, WasteName, CustomerName, Address, Nip, Regon, ContractNumber;
    TDecimal Mass;
    QString AcceptanceDates; // the collection point's acceptance dates, ", " between
    int Row = 0; // the sheet row while writing
    bool IsTotal = false;
    std::vector<TWasteStatementItemDetail> Details;

    // The contract, price and limit of the row (masses in Mg, prices per Mg).
    TDecimal UnitPrice, LimitFrom, Limit;
    int VatRate = 0, ContractId = 0, PaymentDays = 0, PaymentForm = 0, LimitType = 0;
    QDateTime ContractFrom, ContractTo; // ContractTo invalid: open-ended
    QString Remarks;
    QString ContractPeriodText() const;
    QString LimitText() const;
    QString PaymentTermText() const;

    // Keys 1..days of Month of Year when Month is above 0, else the months chosen.
    void InitDetails(const std::vector<int> &Months, int Month, int Year);
    void AddToDetail(int Key, const TDecimal &Value);
    TDecimal DetailSum() const;
};

// One sheet column: its kind code, header, merge and sum flags.
struct TWasteStatementColumn
{
    int ColumnKind = 0;
    QString Header;
    bool Merge = false;
    bool Sum = false;
};

// A cell as the sheet takes it: nothing, a number, a text, or a formula (in the
// workbook's own syntax) with its computed value.
struct TWasteStatementCell
{
    enum TKind { Empty, Number, Text, Formula } Kind = Empty;
    TDecimal Value;
    QString TextValue;
    QString FormulaText;
};

class TWasteStatementManager
{
public:
    static constexpr int KindCount = 17;

    int Year = 0;
    int CustomerId = 0; // 0: every customer
    int ValueType = 0;
    int Kind = 0;
    QString CustomerName;
    std::vector<int> Months; // 1..12 in the order chosen
    // Why the last operation failed (a load, a write, an archive operation).
    QString LastError;
    std::vector<TWasteStatementItem> Items;

    // The kinds whose queries are built; the others are refused.
    static bool KindBuilt(int Kind);

    // "1.  Odpady dostarczone (zestawienie księgowe)" ...; empty above 16.
    static QString KindName(int Kind);
    // Kinds 0 to 15, the first selected.
    static void FillKindCombo(QComboBox *Combo);
    // Kinds outside 1..16 read as 0.
    int GetKind() const;
    // "1,2,12".
    QString MonthsText() const;
    // "I, II, XII".
    QString MonthsRomanText() const;
    QString GetTitle() const;
    // "A".."Z", "AA".."BZ" for 0..77; empty beyond.
    static QString ColumnLetter(int Index);
    // "=D4+D6+D8"; empty without a letter or rows.
    static QString JoinRowsFormula(const QString &Letter, const QStringList &Rows);

    // Fills Items from the database; false with LastError.
    bool LoadData(bool ShowProgress);
    void BuildColumns(std::vector<TWasteStatementColumn> &Columns) const;
    // The value of one cell of a row (its Row set) for the columns of the kind.
    TWasteStatementCell CellValue(int ColumnKind, const TWasteStatementItem &Item,
                                  const std::vector<TWasteStatementColumn> &Columns) const;
    // The kinds that read contracts, prices and limits (0, 1, 9, 14, 15).
    static bool ContractKind(int Kind);
    bool LoadContractKinds();
    void BuildContractColumns(std::vector<TWasteStatementColumn> &Columns) const;
    TWasteStatementCell ContractCellValue(int ColumnKind, const TWasteStatementItem &Item,
                                          const std::vector<TWasteStatementColumn> &Columns) const;
    // The merge group key of a column in these kinds; false when the column is not merged.
    bool ContractMergeKey(int ColumnKind, const TWasteStatementItem &Item, std::pair<int, QString> &Key) const;
    // Whether a sheet column (from 0) holds money in these kinds.
    bool ContractMoneyColumn(int Column) const;

    // Writes the workbook (.xlsx) of Items into the file; false with LastError.
    bool WriteWorkbook(const QString &FileName);
    // Loads, writes (into a file the operator chooses, or a temporary one), archives
    // and opens the workbook; the file name, empty when nothing was written (LastError
    // says why, empty when there were no rows or the operator cancelled).
    QString Generate(QWidget *Owner, bool AskForFile, bool AddToArchive, const QString &Description);

    // How Generate asks for a file and opens the workbook (tests answer themselves).
    static std::function<QString(QWidget *Owner)> &SaveFileChooser();
    static std::function<void(const QString &File)> &FileOpener();

    // Adds (Id 0: the file, packed) or updates (Id above 0: description and deleted
    // flag only) an archived summary. False with LastError.
    bool SaveToArchive(int Id, const QString &FileName, bool Deleted, const QString &Description);
    // The archived workbook in a fresh temporary file, its extension after its content
    // (".xlsx", or ".xls" for the older ones); empty with LastError.
    QString OpenArchived(int Id);
};
