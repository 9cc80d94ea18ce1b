// The waste summaries' rows and sheet: loading the rows of a kind from the database,
// the columns and cell values of each kind and the workbook written with every total
// a formula that carries its computed value.
#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>

#include "core/XlsxwriterLibrary.h"

#include <set>

#include "core/ModuleDataBase.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/modCustomer.h"
#include "core/DecimalDb.h"
#include "waste/WasteStatementRows.h"

using namespace wasterows;

namespace {

// The kinds whose rows are grouped by customer and month: by supplier (2), by
// receiver (3); and per waste: delivered (4), removed (5).
bool MonthKind(int k) { return k >= 2 && k <= 5; }
// The collection point's acceptances by address (12) and by name (13).
bool PszokKind(int k) { return k == 12 || k == 13; }

// ---- the formulas' computed values ------------------------------------------------

// Evaluates the formulas this sheet writes: numbers, cell references, + - *, SUM of a
// range, ROUND, MIN and MAX, over the cells of the sheet.
class TFormulaValues
{
public:
    using TGrid = std::map<std::pair<int, int>, TWasteStatementCell>; // (sheet row, column) from 1 and 0
    // Keeps a reference to the grid, so the grid has to outlive this object. Results are
    // remembered and not recomputed, so the cells have to be filled in before the first call of
    // Of.
    explicit TFormulaValues(const TGrid &Grid) : m_grid(Grid) {}

    // The value of one cell as a sum sees it: a number gives itself, while text, blank and absent
    // cells give zero. A formula is evaluated on first demand and then answered from m_done, so a
    // cell that several totals use is worked out once.
    TDecimal Of(int Row, int Col)
    {
        const auto it = m_grid.find({Row, Col});
        if (it == m_grid.end())
            return TDecimal();
        const TWasteStatementCell &c = it->second;
        if (c.Kind == TWasteStatementCell::Number)
            return c.Value;
        if (c.Kind != TWasteStatementCell::Formula)
            return TDecimal();
        if (const auto done = m_done.find({Row, Col}); done != m_done.end())
            return done->second;
        if (!m_busy.insert({Row, Col}).second)
            return TDecimal(); // a cycle: none is written
        const TDecimal v = Evaluate(c.FormulaText);
        m_busy.erase({Row, Col});
        m_done[{Row, Col}] = v;
        return v;
    }

    TDecimal Evaluate(const QString &Formula)
    {
        m_text = Formula.startsWith(QLatin1Char('=')) ? Formula.mid(1) : Formula;
        m_at = 0;
        return Expr();
    }

private:
    const TGrid &m_grid;
    // Finished formula results by (row, column), the same key as in the grid.
    std::map<std::pair<int, int>, TDecimal> m_done;
    // Formula cells whose evaluation has begun and not yet ended. Meeting one of them again means
    // that it depends on itself, and Of then answers zero instead of recursing without end.
    std::set<std::pair<int, int>> m_busy;
    QString m_text;
    int m_at = 0;

    // Past the end this gives a null character, which is no digit, capital or operator, so the
    // loops of the parser stop there without a length check of their own.
    QChar Peek() const { return m_at < m_text.size() ? m_text[m_at] : QChar(); }
    // Sums and differences, taken from left to right. Products are left to Term, which gives them
    // precedence: in 2+3*4 the first Term yields 2, the second 12 and the result is 14. Spaces are
    // not skipped, so formulas have to be written without them.
    TDecimal Expr()
    {
        TDecimal v = Term();
        while (Peek() == QLatin1Char('+') || Peek() == QLatin1Char('-')) {
            const bool plus = m_text[m_at++] == QLatin1Char('+');
            const TDecimal t = Term();
            v = plus ? v + t : v - t;
        }
        return v;
    }
    TDecimal Term()
    {
        TDecimal v = Factor();
        while (Peek() == QLatin1Char('*')) {
            ++m_at;
            v = v * Factor();
        }
        return v;
    }
    // Reads a reference such as AB12 into a sheet row from 1 and a column from 0. The letters are
    // a base-26 number without a zero digit: A is 1, AB is 1*26+2 = 28, hence column 27.
    // Lower-case letters and the $ of absolute references are not recognised.
    bool Ref(int &Row, int &Col)
    {
        const int start = m_at;
        int col = 0, letters = 0;
        while (Peek().isUpper()) {
            col = col * 26 + (Peek().unicode() - 'A' + 1);
            ++m_at;
            ++letters;
        }
        int row = 0, digits = 0;
        while (Peek().isDigit()) {
            row = row * 10 + Peek().digitValue();
            ++m_at;
            ++digits;
        }
        // SUM( has letters but no digits, and a name ending in digits is told from a reference by
        // its bracket. The position goes back to the start so that Factor can read the same
        // letters as a function name.
        if (letters == 0 || digits == 0 || Peek() == QLatin1Char('(')) {
            m_at = start;
            return false;
        }
        Row = row;
        Col = col - 1;
        return true;
    }
    // The smallest unit: a bracketed expression, a negated factor, a number, a reference or a
    // function call. Ref is tried before the function name because both begin with capital
    // letters.
    TDecimal Factor()
    {
        if (Peek() == QLatin1Char('(')) {
            ++m_at;
            const TDecimal v = Expr();
            ++m_at; // ')'
            return v;
        }
        // The minus takes just the next factor, so -2*3 is read as (-2)*3.
        if (Peek() == QLatin1Char('-')) {
            ++m_at;
            return -Factor();
        }
        // The decimal separator is a point whatever the locale, as the comma separates the
        // arguments of a function.
        if (Peek().isDigit()) {
            const int start = m_at;
            while (Peek().isDigit() || Peek() == QLatin1Char('.'))
                ++m_at;
            return TDecimal::FromString(m_text.mid(start, m_at - start));
        }
        int row = 0, col = 0;
        if (Ref(row, col))
            return Of(row, col);
        const int start = m_at;
        while (Peek().isUpper())
            ++m_at;
        const QString name = m_text.mid(start, m_at - start);
        ++m_at; // '('
        TDecimal result;
        if (name == QLatin1String("SUM")) {
            int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            Ref(r1, c1);
            ++m_at; // ':'
            Ref(r2, c2);
            // Walks the rectangle with both corners included. Text and blank cells inside it add
            // zero through Of, and a range whose end lies above its start adds nothing.
            for (int r = r1; r <= r2; ++r)
                for (int c = c1; c <= c2; ++c)
                    result += Of(r, c);
        } else {
            // These functions take exactly two arguments, each a full expression. A name other
            // than SUM, ROUND or MIN ends in the last branch and gives the larger value, so a
            // further function needs a branch of its own.
            const TDecimal a = Expr();
            ++m_at; // ','
            const TDecimal b = Expr();
            // The second argument is the number of decimal places, cut to its whole part.
            if (name == QLatin1String("ROUND"))
                result = a.Round(int(b.WholePart()));
            else if (name == QLatin1String("MIN"))
                result = a < b ? a : b;
            else
                result = a > b ? a : b;
        }
        ++m_at; // ')'
        return result;
    }
};


// Asks the calendar, so leap years are right: month 2 gives 29 in 2024 and 28 in 2023.
int DaysOf(int Month, int Year) { return QDate(Year, Month, 1).daysInMonth(); }

} // namespace

// ---- rows -------------------------------------------------------------------------

void TWasteStatementItem::InitDetails(const std::vector<int> &Months, int Month, int Year)
{
    Details.clear();
    // With a month the details are its days, with 0 they are the given months in their given
    // order. That order matters, since CellValue finds a detail by its position and not by its
    // key.
    if (Month > 0) {
        for (int d = 1; d <= DaysOf(Month, Year); ++d)
            Details.push_back({d, TDecimal()});
    } else {
        for (int m : Months)
            Details.push_back({m, TDecimal()});
    }
}

// Adds to the detail prepared by InitDetails under this key. A value whose key has no detail is
// dropped without a message, so the details have to be set up first.
void TWasteStatementItem::AddToDetail(int Key, const TDecimal &Value)
{
    for (TWasteStatementItemDetail &d : Details)
        if (d.Key == Key) {
            d.Value += Value;
            return;
        }
}

// Without details the sum is zero.
TDecimal TWasteStatementItem::DetailSum() const
{
    TDecimal s;
    for (const TWasteStatementItemDetail &d : Details)
        s += d.Value;
    return s;
}

// ---- loading ----------------------------------------------------------------------

TWasteStatementItem &TWasteStatementManager::AddClosingTotal()
{
    TWasteStatementItem total;
    // A negative customer id marks a row that is no waste entry: WriteWorkbook leaves it out of
    // the numbering and CellValue leaves it blank except for the label.
    total.CustomerId = -5;
    total.IsTotal = true;
    Items.push_back(total);
    // The reference points into Items and stops being valid once another row is added.
    return Items.back();
}

// Fills Items for the current kind. Contract and region kinds go to loaders of their own; the
// others run a master query with one result per row and, for most of them, a detail query for each
// master row that fills its months or dates. Old rows and the old error are dropped first, so a
// failed load does not leave the previous summary behind.
bool TWasteStatementManager::LoadData(bool ShowProgress)
{
    const TLoadProgress progress(ShowProgress);
    LastError.clear();
    Items.clear();
    const int kind = GetKind();
    if (ContractKind(kind))
        return LoadContractKinds();
    if (RegionKind(kind))
        return LoadRegionKind();
    const QString collate = TModuleCustomer::GetCollation();
    // Receivers (3) and removed waste (5) ask for receipt type 1, the remaining kinds for 0. Kind
    // 10 has no such parameter.
    const int receiptType = kind == 3 || kind == 5 ? 1 : 0;
    const bool perCustomer = kind == 2 || kind == 3 || PszokKind(kind);
    // The source shared by all kinds here but the generated waste. Its %1 is filled with 0, 2 or 3
    // by the queries below, and the named parameters are bound later in common.
    const QString from = QStringLiteral(
        " from PR_ODPAD_ZESTAWIENIE_GLOWNE(:ROK_IN, :MIESIACE_IN, :ID_KLIENT_IN, :ID_PRODUKT_IN, :TYP_KWITU, "
        ":TYP_WARTOSCI, %1, 0, 0, 0, 0, :PSZOK)");
    // This procedure takes four parameters and knows no customer, receipt type or PSZOK, which is
    // why common stops early for kind 10.
    const QString generated = QStringLiteral(" from PR_ODPAD_ZESTAWIENIE_WYTW(:ROK_IN, :MIESIACE_IN, :ID_PRODUKT_IN, :TYP_WARTOSCI)");
    // Sums the mass in the database, so that each customer and waste comes back as one row with
    // its total and needs no detail query for the mass.
    const QString pszokGroup = QStringLiteral(
        "select id_klient, klient_nazwa, klient_adres, klient_poczta, id_tab_1, prod_kod, prod_nazwa, sum(masa) as masa") +
        from.arg(2) + QStringLiteral(" group by id_klient, klient_nazwa, klient_adres, klient_poczta, id_tab_1, prod_kod, prod_nazwa");
    QString master, detail;
    if (kind == 10) {
        master = QStringLiteral("select distinct id_tab_1, prod_kod, prod_nazwa") + generated + QStringLiteral(" order by prod_kod");
        detail = QStringLiteral("select sum(masa) as masa, rok, miesiac, id_tab_1") + generated +
                 QStringLiteral(" group by rok, miesiac, id_tab_1 order by rok, miesiac");
    } else if (kind == 12) {
        // The address comes first in the order because numbering and merging compare a row with
        // the one before it: equal addresses have to be neighbours to share a number and a merged
        // cell. The detail text stays empty, so the inner loop is skipped for this kind.
        master = pszokGroup + QStringLiteral(" order by klient_adres %1, klient_poczta %1, prod_kod %1").arg(collate);
    } else if (kind == 13) {
        master = pszokGroup + QStringLiteral(" order by klient_nazwa %1, klient_adres %1, prod_kod %1").arg(collate);
        detail = QStringLiteral("select rok, miesiac, dzien") + from.arg(0) + QStringLiteral(" order by dzien asc, miesiac asc");
    } else if (perCustomer) {
        // Takes distinct pairs of customer and waste; the masses by month come from the detail
        // query, run once for each pair.
        master = QStringLiteral("select distinct id_klient, klient_nazwa, klient_adres, klient_poczta, id_tab_1, prod_kod, "
                                "prod_nazwa") +
                 from.arg(3) + QStringLiteral(" order by klient_nazwa %1, prod_kod %1").arg(collate);
        detail = QStringLiteral("select sum(masa) as masa, rok, miesiac, id_tab_1") + from.arg(3) +
                 QStringLiteral(" group by rok, miesiac, id_tab_1 order by rok, miesiac");
    } else {
        master = QStringLiteral("select distinct id_tab_1, prod_kod, prod_nazwa") + from.arg(3) + QStringLiteral(" order by prod_kod");
        detail = QStringLiteral("select sum(masa) as masa, rok, miesiac, id_tab_1") + from.arg(3) +
                 QStringLiteral(" group by rok, miesiac, id_tab_1 order by rok, miesiac");
    }
    TDbTransaction t;
    TDbQuery m, d;
    BindLoad(t);
    const TDbOutcome<bool> loaded = RunDbOperation(&t, false, [&] {
        PrepareLoad(t, m, master, d, detail);
        // Binds one run of either query. The master runs with product 0 and the customer chosen
        // for the summary, the detail with the product of its row.
        auto common = [&](TDbQuery &q, int customer, int product) {
            q.ParamByName(QStringLiteral("ROK_IN")).SetAsInteger(Year);
            q.ParamByName(QStringLiteral("MIESIACE_IN")).SetAsString(MonthsText());
            q.ParamByName(QStringLiteral("ID_PRODUKT_IN")).SetAsInteger(product);
            q.ParamByName(QStringLiteral("TYP_WARTOSCI")).SetAsInteger(ValueType);
            // The parameters below do not occur in the SQL of the generated waste.
            if (kind == 10)
                return;
            q.ParamByName(QStringLiteral("ID_KLIENT_IN")).SetAsInteger(customer);
            q.ParamByName(QStringLiteral("TYP_KWITU")).SetAsInteger(receiptType);
            // The collection point's kinds ask with 1, all others with -1.
            q.ParamByName(QStringLiteral("PSZOK")).SetAsInteger(PszokKind(kind) ? 1 : -1);
        };
        common(m, CustomerId, 0);
        m.Open();
        while (!m.Eof()) {
            TWasteStatementItem i;
            // A running number from 1. WriteWorkbook replaces it in the kinds that number by
            // customer, address or waste; kinds 10 and 13 keep it.
            i.Number = int(Items.size()) + 1;
            i.ProductId = Int(m.FieldByName(QStringLiteral("ID_TAB_1")));
            i.WasteCode = Text(m.FieldByName(QStringLiteral("PROD_KOD")));
            i.WasteName = Text(m.FieldByName(QStringLiteral("PROD_NAZWA")));
            if (perCustomer) {
                i.CustomerId = Int(m.FieldByName(QStringLiteral("ID_KLIENT")));
                i.CustomerName = Text(m.FieldByName(QStringLiteral("KLIENT_NAZWA")));
                i.Address = AddressOf(m);
            }
            // The acceptances carry a single mass. The other kinds get a zero for every chosen
            // month first, so a month without waste still has its place among the columns.
            if (PszokKind(kind))
                i.Mass = Mg(m.FieldByName(QStringLiteral("MASA")));
            else
                i.InitDetails(Months, 0, Year);
            if (!detail.isEmpty()) {
                // The same query object serves every master row, so it is closed before new values
                // are bound.
                d.Close();
                // Rows without a customer of their own keep the customer of the whole summary, so
                // that the masses are filtered in the same way as the list of wastes.
                common(d, perCustomer ? i.CustomerId : CustomerId, i.ProductId);
                d.Open();
                QStringList dates;
                while (!d.Eof()) {
                    if (kind == 13)
                        dates << QDate(Int(d.FieldByName(QStringLiteral("ROK"))), Int(d.FieldByName(QStringLiteral("MIESIAC"))),
                                       Int(d.FieldByName(QStringLiteral("DZIEN"))))
                                     .toString(FormatSettings().ShortDateFormat);
                    else
                        i.AddToDetail(Int(d.FieldByName(QStringLiteral("MIESIAC"))), Mg(d.FieldByName(QStringLiteral("MASA"))));
                    d.Next();
                }
                d.Close();
                i.AcceptanceDates = dates.join(QStringLiteral(", "));
            }
            Items.push_back(std::move(i));
            m.Next();
        }
        m.Close();
        // An empty result gets no total row. Items then stays empty, and Generate takes that as
        // the sign to write no file.
        if (!Items.empty()) {
            AddClosingTotal();
        }
        return true;
    });
    return loaded.Keep(LastError);
}

// ---- columns and cells ------------------------------------------------------------

void TWasteStatementManager::BuildColumns(std::vector<TWasteStatementColumn> &Columns) const
{
    Columns.clear();
    // The number column comes first in every kind and is added before the branches, so
    // BuildContractColumns and BuildRegionColumns receive a list that already holds it.
    Columns.push_back({0, QStringLiteral("Lp."), true, false});
    const int kind = GetKind();
    if (ContractKind(kind))
        return BuildContractColumns(Columns);
    if (RegionKind(kind))
        return BuildRegionColumns(Columns);
    // The merge flag lets equal neighbouring rows share one cell, the sum flag puts a SUM formula
    // in the total row.
    auto add = [&](int code, const char *header, bool merge = false, bool sum = false) {
        Columns.push_back({code, QString::fromUtf8(header), merge, sum});
    };
    // The code is 201 plus the position in Months, not the month's number: with months 3 and 5 the
    // codes are 201 for March and 202 for May, which CellValue turns back into Details[0] and
    // Details[1]. The standalone form gives the Polish name in the nominative, whatever the
    // system's language.
    auto months = [&](bool sum) {
        for (size_t m = 0; m < Months.size(); ++m)
            Columns.push_back({201 + int(m), QLocale(QLocale::Polish).standaloneMonthName(Months[m], QLocale::LongFormat),
                               false, sum});
    };
    switch (kind) {
    case 2:
    case 3:
        add(1, "Nazwa", true);
        add(3, "Adres", true);
        add(6, "Kod odpadu");
        if (kind == 3)
            add(18, "Nazwa odpadu");
        months(true);
        // This column adds up in both directions: across the months in an ordinary row, through
        // CellValue, and down the rows in the total row, through the sum flag.
        add(99, "Ogółem", false, true);
        break;
    case 4:
    case 5:
    case 10:
        add(6, "Kod odpadu");
        if (kind == 5)
            add(18, "Nazwa odpadu");
        months(true);
        add(99, "Ogółem", false, true);
        break;
    case 12:
        add(3, "Adres", true);
        add(1, "Nazwisko i imię");
        add(6, "Kod odpadu");
        add(18, "Nazwa odpadu");
        add(7, "Ilość w Mg", false, true);
        break;
    case 13:
        add(1, "Nazwisko i imię");
        add(3, "Adres");
        add(6, "Kod odpadu");
        add(18, "Nazwa odpadu");
        add(22, "Data przyjęcia");
        add(7, "Ilość w Mg", false, true);
        break;
    // Any other kind is left with the number column alone.
    default: break;
    }
}

// Gives the content of one cell by its column code. The summed columns of a total row do not come
// here, as WriteWorkbook writes their formulas itself.
TWasteStatementCell TWasteStatementManager::CellValue(int ColumnKind, const TWasteStatementItem &Item,
                                                     const std::vector<TWasteStatementColumn> &Columns) const
{
    if (ContractKind(GetKind()))
        return ContractCellValue(ColumnKind, Item, Columns);
    if (RegionKind(GetKind()))
        return RegionCellValue(ColumnKind, Item, Columns);
    if (Item.CustomerId < 0) {
        const int k = GetKind();
        // The label stands to the left of the sums, in the waste code column for the monthly kinds
        // and in the waste name column for kinds 12 to 16.
        if (Item.IsTotal && ((ColumnKind == 6 && (MonthKind(k) || k == 10 || k == 11))
                             || (ColumnKind == 18 && k >= 12 && k <= 16)))
            return Txt(QStringLiteral("Ogółem"));
        return {};
    }
    // The row sum in code 99 is built from this sheet row, so WriteWorkbook sets Item.Row before
    // it asks for any cell.
    const QString row = QString::number(Item.Row);
    switch (ColumnKind) {
    case 0: return Num(TDecimal(Item.Number));
    case 1: return Txt(Item.CustomerName);
    case 2: return Txt(Item.Nip);
    case 3: return Txt(Item.Address);
    case 4: return Txt(Item.ContractNumber);
    case 5: return Txt(Item.Regon);
    case 6: return Txt(Item.WasteCode);
    case 7: return Num(Item.Mass);
    case 18: return Txt(Item.WasteName);
    case 22: return Txt(Item.AcceptanceDates);
    case 99: return DayColumnsSum(Columns, row);
    default:
        // Code 203 reads Details[2]. A code beyond the details gives a blank cell instead of
        // reading past the end.
        if (ColumnKind >= 201 && ColumnKind - 201 < int(Item.Details.size()))
            return Num(Item.Details[size_t(ColumnKind - 201)].Value);
        return {};
    }
}

// ---- the workbook -------------------------------------------------------------------

bool TWasteStatementManager::WriteWorkbook(const QString &FileName)
{
    LastError.clear();
    std::vector<TWasteStatementColumn> columns;
    BuildColumns(columns);
    const int c = int(columns.size());
    const int kind = GetKind();

    // The cells, the numbering and the merge groups first; then the formulas' values.
    TFormulaValues::TGrid grid;
    // For each column, the sheet rows at which a merged group begins. The list stays empty where
    // nothing is merged.
    std::vector<std::vector<int>> blockStarts(static_cast<size_t>(c));
    // The data begin in sheet row 4, below the title in row 1 and the headers in row 3.
    // firstOfBlock is the first row that the next total adds up.
    int running = 0, lastKey = 0, firstOfBlock = 4;
    QString lastName;
    bool first = true;
    std::vector<std::pair<int, QString>> lastGroup(static_cast<size_t>(c), std::pair<int, QString>{0, QString()});
    // The region kinds skip this loop, and LayOutRegionSheet fills the grid and the groups for
    // them.
    for (size_t i = 0; i < Items.size() && !RegionKind(kind); ++i) {
        TWasteStatementItem &item = Items[i];
        const int r = 4 + int(i);
        item.Row = r;
        // Numbering: per waste in the per-waste kinds, per address by address, else per
        // customer; the generated waste and the acceptances by name keep their order.
        if (item.CustomerId >= 0 && kind != 10 && kind != 13 && kind != 15) {
            const bool perWaste = kind == 4 || kind == 5;
            const bool perAddress = kind == 12 || kind == 14;
            // Compares with the last numbered row, so rows of one group share a number: products
            // 7, 7, 9 are numbered 1, 1, 2. The flag first is needed because the first row's key
            // could equal the starting values 0 and empty.
            const bool fresh = first || (perAddress ? item.Address != lastName
                                         : perWaste ? item.ProductId != lastKey
                                                    : (item.CustomerId != lastKey || item.CustomerName != lastName));
            if (fresh) {
                item.Number = ++running;
                lastKey = perWaste ? item.ProductId : item.CustomerId;
                lastName = perAddress ? item.Address : item.CustomerName;
            } else {
                item.Number = running;
            }
            first = false;
        }
        for (int col = 0; col < c; ++col) {
            const TWasteStatementColumn &column = columns[size_t(col)];
            if (item.IsTotal && column.Sum) {
                const QString l = ColumnLetter(col);
                // With data in rows 4 to 6 and the total in row 7, column D gets =SUM(D4:D6). A
                // total with no rows between it and the previous one stays blank, since its range
                // would run backwards.
                grid[{r, col}] = r - 1 >= firstOfBlock ? Formula(QStringLiteral("=SUM(%1%2:%1%3)").arg(l).arg(firstOfBlock).arg(r - 1))
                                                        : TWasteStatementCell();
            } else {
                grid[{r, col}] = CellValue(column.ColumnKind, item, columns);
            }
            if (!column.Merge || kind == 10 || kind == 13)
                continue;
            // A group starts with a new customer (a new waste in the per-waste kinds, a new
            // address in the acceptances by address).
            const bool perWaste = kind == 4 || kind == 5 || kind == 10;
            // The line break stands in for the address of a total row, so that the total does not
            // merge with a last row whose address is empty.
            std::pair<int, QString> key = kind == 12 ? std::pair{0, item.CustomerId < 0 ? QStringLiteral("\n") : item.Address}
                                                : perWaste ? std::pair{item.ProductId, QString()}
                                                           : std::pair{item.CustomerId, item.CustomerName};
            // When ContractMergeKey returns false no start is recorded, so the row extends the
            // group already open in this column, if there is one.
            if (ContractKind(kind) && !ContractMergeKey(column.ColumnKind, item, key))
                continue;
            // The check for an empty list opens the first group even when its key equals the
            // initial 0 and empty name.
            if (blockStarts[size_t(col)].empty() || key != lastGroup[size_t(col)]) {
                blockStarts[size_t(col)].push_back(r);
                lastGroup[size_t(col)] = key;
            }
        }
        // The next total starts below this one, so no total is counted again in a later one.
        if (item.IsTotal)
            firstOfBlock = r + 1;
    }
    if (RegionKind(kind))
        LayOutRegionSheet(grid, blockStarts, columns);
    const int lastRow = 3 + int(Items.size());
    // Closes each list with the row after the last, so that a group always ends one row before the
    // next start: 4, 7, 8 means the groups 4 to 6 and 7 alone.
    for (auto &starts : blockStarts)
        if (!starts.empty())
            starts.push_back(lastRow + 1);

    // Created once the grid is complete, because computed values are remembered.
    TFormulaValues values(grid);
    lxw_workbook *wb = XlsxWorkbookNew(QFile::encodeName(FileName).constData());
    if (!wb) {
        LastError = QStringLiteral("Nie można utworzyć pliku %1").arg(FileName);
        return false;
    }
    lxw_worksheet *ws = XlsxApi().workbook_add_worksheet(wb, "Vyk Excel");
    // Months without waste then look blank, while their cells still hold zero for the formulas.
    // Kinds 0 and 1 show their zeros.
    if (kind != 0 && kind != 1)
        XlsxApi().worksheet_hide_zero(ws);
    lxw_format *bold = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_bold(bold);
    lxw_format *head = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_bold(head);
    XlsxApi().format_set_border(head, LXW_BORDER_THIN);
    lxw_format *cell = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_border(cell, LXW_BORDER_THIN);
    lxw_format *cellBold = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_border(cellBold, LXW_BORDER_THIN);
    XlsxApi().format_set_bold(cellBold);
    lxw_format *merged = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_border(merged, LXW_BORDER_THIN);
    XlsxApi().format_set_align(merged, LXW_ALIGN_VERTICAL_CENTER);
    // The currency sign is part of the number format, so these cells remain numbers that formulas
    // can add.
    lxw_format *money = XlsxApi().workbook_add_format(wb), *moneyBold = XlsxApi().workbook_add_format(wb), *moneyMerged = XlsxApi().workbook_add_format(wb);
    for (lxw_format *f : {money, moneyBold, moneyMerged}) {
        XlsxApi().format_set_border(f, LXW_BORDER_THIN);
        XlsxApi().format_set_num_format(f, "#,##0.00\" zł\"");
    }
    XlsxApi().format_set_bold(moneyBold);
    XlsxApi().format_set_align(moneyMerged, LXW_ALIGN_VERTICAL_CENTER);

    XlsxApi().worksheet_write_string(ws, 0, 0, GetTitle().toUtf8().constData(), bold);
    // Widths in characters, at least 4. The header and the cells widen them while they are
    // written, so they are applied to the sheet at the end.
    std::vector<int> widths(static_cast<size_t>(c), 4);
    for (int col = 0; col < c; ++col) {
        XlsxApi().worksheet_write_string(ws, 2, lxw_col_t(col), columns[size_t(col)].Header.toUtf8().constData(), head);
        widths[size_t(col)] = qMax(widths[size_t(col)], int(columns[size_t(col)].Header.size()) + 2);
    }
    // Takes the grid's coordinates, with rows from 1, and turns the row into the library's count
    // from 0.
    auto write = [&](int r, int col, lxw_format *f) {
        const TWasteStatementCell &x = grid[{r, col}];
        const lxw_row_t row = lxw_row_t(r - 1);
        switch (x.Kind) {
        case TWasteStatementCell::Number:
            XlsxApi().worksheet_write_number(ws, row, lxw_col_t(col), x.Value.ToDouble(), f);
            widths[size_t(col)] = qMax(widths[size_t(col)], int(x.Value.Normalized().ToString().size()) + 2);
            break;
        case TWasteStatementCell::Text:
            XlsxApi().worksheet_write_string(ws, row, lxw_col_t(col), x.TextValue.toUtf8().constData(), f);
            // Capped at 60 characters, so that a long name or list of dates does not stretch the
            // column.
            widths[size_t(col)] = qMax(widths[size_t(col)], qMin(60, int(x.TextValue.size()) + 2));
            break;
        case TWasteStatementCell::Formula:
            // The computed value is stored with the formula, so programs that show a workbook
            // without recalculating it display the right figure instead of 0.
            XlsxApi().worksheet_write_formula_num(ws, row, lxw_col_t(col), x.FormulaText.toUtf8().constData(), f,
                                        values.Of(r, col).ToDouble());
            break;
        // A blank is written for the sake of its format, otherwise the border would have a gap
        // here.
        default: XlsxApi().worksheet_write_blank(ws, row, lxw_col_t(col), f);
        }
    };
    for (const TWasteStatementItem &item : Items)
        for (int col = 0; col < c; ++col)
            write(item.Row, col, MoneyCell(item, col) ? (item.IsTotal || item.IsFeeSum ? moneyBold : money)
                                 : item.IsTotal || item.IsFeeSum || item.IsMassSum ? cellBold : cell);
    // Merging comes after the plain cells, since it overwrites the whole range.
    for (int col = 0; col < c; ++col) {
        const std::vector<int> &starts = blockStarts[size_t(col)];
        for (size_t k = 0; k + 1 < starts.size(); ++k) {
            const int s = starts[k], e = starts[k + 1] - 1;
            // A group of one row needs no merging, and the library refuses a range of a single
            // cell.
            if (e <= s)
                continue;
            XlsxApi().worksheet_merge_range(ws, lxw_row_t(s - 1), lxw_col_t(col), lxw_row_t(e - 1), lxw_col_t(col), "", merged);
            // merge_range has put an empty string in the first cell, so the real content is
            // written over it. Sheet row 4 belongs to Items[0], hence the s - 4.
            write(s, col, MoneyCell(Items[size_t(s - 4)], col) ? moneyMerged : merged);
        }
    }
    for (int col = 0; col < c; ++col)
        XlsxApi().worksheet_set_column(ws, lxw_col_t(col), lxw_col_t(col), widths[size_t(col)], nullptr);
    XlsxApi().worksheet_gridlines(ws, LXW_SHOW_SCREEN_GRIDLINES);
    XlsxApi().worksheet_center_horizontally(ws);
    // Closing is what writes the file, so a full disk or a workbook open in another program shows
    // up here. It also frees the workbook, which must not be used afterwards even on failure.
    const lxw_error rc = XlsxApi().workbook_close(wb);
    if (rc != LXW_NO_ERROR) {
        LastError = QStringLiteral("Nie można zapisać pliku %1: %2").arg(FileName, QString::fromUtf8(XlsxApi().lxw_strerror(rc)));
        return false;
    }
    return true;
}

// Returns a reference to the stored function, so a caller can put another one in place of the
// dialog. An empty result means that the user cancelled.
std::function<QString(QWidget *Owner)> &TWasteStatementManager::SaveFileChooser()
{
    static std::function<QString(QWidget *)> chooser = [](QWidget *Owner) {
        return QFileDialog::getSaveFileName(Owner, QStringLiteral("Excel..."), QString(), QStringLiteral("Excel (*.xlsx)"));
    };
    return chooser;
}

std::function<void(const QString &File)> &TWasteStatementManager::FileOpener()
{
    // Without a program for workbooks the operator learns where the file went.
    static std::function<void(const QString &)> opener = [](const QString &File) { OpenSavedFile(File); };
    return opener;
}

// Loads the rows, picks a file name, writes the workbook, archives it on request and opens it.
// Returns the file's path, or an empty string when loading or writing failed, there were no rows
// or the user cancelled.
QString TWasteStatementManager::Generate(QWidget *Owner, bool AskForFile, bool AddToArchive, const QString &Description)
{
    if (!LoadData(true) || Items.empty())
        return QString();
    QString file;
    const bool temporary = !AskForFile;
    if (AskForFile) {
        file = SaveFileChooser()(Owner);
        if (file.isEmpty())
            return QString();
        if (QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".xlsx");
    } else {
        // Named by its kind, so that the operator tells the workbooks in the folder apart.
        file = GetUniqueTempFileName(KindName(Kind).section(QStringLiteral(". "), 1).trimmed(), QStringLiteral("xlsx"));
        if (file.isEmpty()) {
            LastError = QStringLiteral("Brak wolnej nazwy pliku w folderze tymczasowym");
            return QString();
        }
    }
    if (!WriteWorkbook(file))
        return QString();
    // The workbook already exists at this point, so a failed archiving is a warning and not a
    // failure. LastError is cleared after the message has used it, so that the caller does not
    // take the returned path for an error.
    if (AddToArchive && !SaveToArchive(0, file, false, Description)) {
        ShowWarning(QStringLiteral("Zestawienie nie zostało dodane do archiwum: ") + LastError,
                    QApplication::applicationName());
        LastError.clear();
    }
    // A temporary file is opened without a question, as the user did not choose where it went; a
    // file saved under a chosen name is opened on consent.
    if (temporary || AskYesNo(strtxtReportOpenExcelQuestion))
        FileOpener()(file);
    return file;
}
