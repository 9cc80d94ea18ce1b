// The waste summaries delivered per commune (details by day, sums by month), of the
// environmental fee for the waste stored by process D5 and of the waste per treatment
// process: their queries and rows, their columns and cells, and their sheet layout
// (numbering, merge groups, the group totals of a commune summary and the fee and mass
// sums of the fee summary, all formulas).
#include <QApplication>
#include <QDate>
#include <QLocale>

#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "core/ModuleDataBase.h"
#include "core/vykDbUtils.h"
#include "core/widgets/frmProgress.h"
#include "dictionaries/modCustomer.h"
#include "core/DecimalDb.h"
#include "waste/WasteStatementRows.h"

using namespace wasterows;

namespace {

// Rates as the summary shows them: without trailing zero decimals.
TDecimal Rate(const TDbValue &v) { return vykdb::Dec(v).Normalized(); }

// The kinds built here: per commune with days (6) and months (7), the fee of process D5
// (8), by process (11) and the collection point's by process (16).
constexpr int kCommuneDays = 6, kCommuneMonths = 7, kFee = 8, kProcesses = 11, kPszokProcesses = 16;

// The disposal process whose fee the fee summary shows: D5, landfilling.
constexpr int kFeeDisposalProcess = 5;

// The closing rows of the fee summary, in order: fee sum, mass sum, running fee, running mass.
constexpr int kFeeRow = -100, kFeeSum = -5, kMassSum = -6, kFeeRunning = -7, kMassRunning = -8;

// The order is fixed. LoadRegionKind stores column c in ProcessMasses[c], and RegionCellValue
// reads that slot for column code 64 + c, so PROCES_R12_S at index 10 is shown under code 74.
// Inserting or swapping a name moves figures under the wrong header.
const char *const kProcessColumns[17] = {
    "PROCES_PRZYJETE", "PROCES_MAG_ARCH", "PROCES_R5_3", "PROCES_R5_4", "PROCES_D5_3", "PROCES_D5_4",
    "PROCES_R3_3",     "PROCES_R3_4",     "PROCES_D8_3", "PROCES_D8_4", "PROCES_R12_S", "PROCES_R12_P",
    "PROCES_W_R3",     "PROCES_W_D8",     "PROCES_W_R12", "PROCES_MAG",  "PROCES_WYWIEZIONE"};


} // namespace

// The text is worked out from the start of the region name, ignoring case, and everything else
// counts as "Gmina", an empty region included. It is also part of the key that LayOutRegionSheet
// groups codes 97 and 98 by, so changing the test changes the subtotals as well as the label.
QString TWasteStatementItem::AreaTypeText() const
{
    return Region.toLower().startsWith(QStringLiteral("przedsiębiorstwo")) ? QStringLiteral("Przedsiębiorstwo")
                                                                          : QStringLiteral("Gmina");
}

// ---- the progress window while loading ----------------------------------------------

TWasteStatementManager::TLoadProgress::TLoadProgress(bool Show)
{
    // Without a QApplication (no application object, or a console one) there can be no widget, and
    // qobject_cast then gives null. Shown is set only after the window has been opened, so the
    // destructor closes just what this object opened, on an early return or an exception too.
    if (!Show || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    OpenProgressWindow(QApplication::activeWindow(), QStringLiteral("Proszę czekać. Trwa pobieranie danych. . ."));
    Shown = true;
}

TWasteStatementManager::TLoadProgress::~TLoadProgress()
{
    if (Shown)
        CloseProgressWindow();
}

// ---- loading ----------------------------------------------------------------------

bool TWasteStatementManager::RegionKind(int Kind)
{
    return Kind == kCommuneDays || Kind == kCommuneMonths || Kind == kFee || Kind == kProcesses ||
           Kind == kPszokProcesses;
}

// Picks a master query, and for some kinds a detail query, then turns each master row into an item
// and runs the detail query again for that row to fill its days or months. Closing rows follow the
// data rows, because the layout builds their formulas from the rows above them.
bool TWasteStatementManager::LoadRegionKind()
{
    const int kind = GetKind();
    const QString collate = TModuleCustomer::GetCollation();
    // %1 is the place of the PUKININ argument: the master query puts a named parameter there, the
    // detail query the literal 0. Both end up with 0, since the parameter is bound to 0 as well.
    const QString region = QStringLiteral(
        " from PR_ODPAD_ZESTAWIENIE_REGION(:ROK_IN, :MIESIACE_IN, :ID_KLIENT_IN, :ID_PRODUKT_IN, :ID_REGION_IN, "
        ":TYP_KWITU, :TYP_WARTOSCI, %1, :PSZOK)");
    const QString fee = QStringLiteral(
        " from PR_ODPAD_ZESTAWIENIE_STAWKA_SRO(:ROK_IN, :MIESIACE_IN, :ID_PRODUKT_IN, :TYP_KWITU, :TYP_WARTOSCI, "
        ":ID_UN_IN, :ID_OD_IN)");
    QString master, detail;
    switch (kind) {
    case kCommuneDays:
        // The month is in the grouping, so the same customer, waste and region delivered in two
        // months gives two rows, each with its own mass. The call to arg(collate) applies to the
        // last literal alone, because it binds tighter than the plus signs; the region text has
        // had its own %1 filled by then.
        master = QStringLiteral("select sum(masa) as masa, rok, miesiac, id_klient, klient_nazwa, klient_poczta, klient_adres, "
                                "id_tab_1, prod_kod, prod_nazwa, id_region, region") +
                 region.arg(QStringLiteral(":PUKININ")) +
                 QStringLiteral(" group by rok, miesiac, id_klient, klient_nazwa, klient_poczta, klient_adres, id_tab_1, "
                                "prod_kod, prod_nazwa, id_region, region order by klient_nazwa %1, prod_kod %1, region %1, "
                                "rok, miesiac")
                     .arg(collate);
        detail = QStringLiteral("select masa, rok, miesiac, dzien") + region.arg(0) + QStringLiteral(" order by dzien asc");
        break;
    case kCommuneMonths:
        // The month is left out of the grouping here, so one row covers all chosen months and the
        // detail query splits it into month sums. The district is added to the columns and sorted
        // before the region, which keeps the rows of one district together for its merged cells.
        master = QStringLiteral("select sum(masa) as masa, rok, id_klient, klient_nazwa, klient_poczta, klient_adres, "
                                "id_tab_1, prod_kod, prod_nazwa, id_region, region, id_powiat, powiat") +
                 region.arg(QStringLiteral(":PUKININ")) +
                 QStringLiteral(" group by rok, id_klient, klient_nazwa, klient_poczta, klient_adres, id_tab_1, prod_kod, "
                                "prod_nazwa, id_region, region, id_powiat, powiat order by klient_nazwa %1, prod_kod %1, "
                                "powiat %1, region %1, rok")
                     .arg(collate);
        detail = QStringLiteral("select sum(masa) as masa, rok, miesiac") + region.arg(0) +
                 QStringLiteral(" group by rok, miesiac order by miesiac asc");
        break;
    case kFee:
        // Distinct reduces the rows to one for each waste and pair of rates; the masses come from
        // the detail query, narrowed to that waste by ID_PRODUKT_IN.
        master = QStringLiteral("select distinct id_tab_1, prod_kod, prod_nazwa, stawka_bez_uw, stawka_po_uw") + fee +
                 QStringLiteral(" order by prod_kod");
        detail = QStringLiteral("select sum(masa) as masa, rok, miesiac, id_tab_1, prod_kod, prod_nazwa") + fee +
                 QStringLiteral(" group by rok, miesiac, id_tab_1, prod_kod, prod_nazwa order by prod_kod, rok, miesiac");
        break;
    case kProcesses: {
        // A waste's rows by process name: the sort keeps no order among equal codes.
        QString masses;
        // The select list is built from the same array that the reading loop uses, so the two
        // cannot drift apart. This kind sets no detail query: all its figures are in the master
        // row.
        for (const char *c : kProcessColumns)
            masses += QStringLiteral(", ") + QString::fromLatin1(c).toLower();
        master = QStringLiteral("select id_tab_1, prod_kod, prod_nazwa, proces_nazwa, proces_suma, proces_limit_s, "
                                "proces_limit_p") +
                 masses + QStringLiteral(" from PR_ODPAD_ZESTAWIENIE_PROCESY(:ROK_IN, :TYP_WARTOSCI, 0) order by prod_kod, "
                                         "proces_nazwa");
        break;
    }
    default:
        master = QStringLiteral("select id_tab_1, prod_kod, prod_nazwa, proces_nazwa, proces_suma from "
                                "PR_ODPAD_ZESTAWIENIE_PROCESY(:ROK_IN, :TYP_WARTOSCI, 1) order by prod_kod, proces_nazwa");
    }
    // Tells the kinds whose rows carry a customer and a region from those whose rows describe a
    // waste alone.
    const bool perCommune = kind == kCommuneDays || kind == kCommuneMonths;
    TDbTransaction t;
    TDbQuery m, d;
    BindLoad(t);
    const TDbOutcome<bool> loaded = RunDbOperation(&t, false, [&] {
        PrepareLoad(t, m, master, d, detail);
        // Binds either query. The statements take different sets of parameters: those of the
        // process kinds have just ROK_IN and TYP_WARTOSCI, the fee statements have no customer or
        // region. Each value is therefore offered by name and a statement takes what it has.
        auto common = [&](TDbQuery &q, int customer, int product, int regionId) {
            SetIfAsked(q, "ROK_IN", Year);
            // The month list is text, so it is set by hand, and FindParam gives null for the
            // process statements, which have no such parameter.
            if (TDbParam *p = q.FindParam(QStringLiteral("MIESIACE_IN")))
                p->SetAsString(MonthsText());
            SetIfAsked(q, "ID_KLIENT_IN", customer);
            SetIfAsked(q, "ID_PRODUKT_IN", product);
            SetIfAsked(q, "ID_REGION_IN", regionId);
            // Every kind counts what was delivered (type 0), the fee too.
            SetIfAsked(q, "TYP_KWITU", 0);
            SetIfAsked(q, "TYP_WARTOSCI", ValueType);
            SetIfAsked(q, "PUKININ", 0);
            SetIfAsked(q, "PSZOK", -1);
            SetIfAsked(q, "ID_UN_IN", kFeeDisposalProcess);
            SetIfAsked(q, "ID_OD_IN", 0);
        };
        // The master query gets the chosen customer, with product and region as 0; the detail
        // query later gets the ids of the row being filled.
        common(m, CustomerId, 0, 0);
        m.Open();
        const int firstMonth = Months.empty() ? 0 : Months.front();
        while (!m.Eof()) {
            TWasteStatementItem i;
            // A provisional number, the position in the list. LayOutRegionSheet replaces it in the
            // other kinds, while the collection point's summary keeps it.
            i.Number = int(Items.size()) + 1;
            i.ProductId = Int(m.FieldByName(QStringLiteral("ID_TAB_1")));
            i.WasteCode = Text(m.FieldByName(QStringLiteral("PROD_KOD")));
            i.WasteName = Text(m.FieldByName(QStringLiteral("PROD_NAZWA")));
            int rowMonth = 0;
            if (perCommune) {
                i.CustomerId = Int(m.FieldByName(QStringLiteral("ID_KLIENT")));
                i.CustomerName = Text(m.FieldByName(QStringLiteral("KLIENT_NAZWA")));
                i.Address = AddressOf(m);
                i.RegionId = Int(m.FieldByName(QStringLiteral("ID_REGION")));
                i.Region = Text(m.FieldByName(QStringLiteral("REGION")));
                i.Mass = Mg(m.FieldByName(QStringLiteral("MASA")));
                if (kind == kCommuneMonths) {
                    i.DistrictId = Int(m.FieldByName(QStringLiteral("ID_POWIAT")));
                    i.District = Text(m.FieldByName(QStringLiteral("POWIAT")));
                } else {
                    rowMonth = Int(m.FieldByName(QStringLiteral("MIESIAC")));
                }
            } else if (kind == kFee) {
                // In the fee summary CustomerId holds no customer but the type of the row: -100
                // for a fee row, 0 for a mass row, -5 to -8 for the closing rows. The layout, the
                // cell values and the money format all go by it.
                i.CustomerId = kFeeRow;
                i.RateWithoutHydration = Rate(m.FieldByName(QStringLiteral("STAWKA_BEZ_UW")));
                i.RateAfterHydration = Rate(m.FieldByName(QStringLiteral("STAWKA_PO_UW")));
            } else {
                i.ProcessName = Text(m.FieldByName(QStringLiteral("PROCES_NAZWA")));
                i.ProcessTotal = Mg(m.FieldByName(QStringLiteral("PROCES_SUMA")));
                if (kind == kProcesses) {
                    i.ProcessLimitS = Text(m.FieldByName(QStringLiteral("PROCES_LIMIT_S")));
                    i.ProcessLimitP = Text(m.FieldByName(QStringLiteral("PROCES_LIMIT_P")));
                    for (size_t c = 0; c < i.ProcessMasses.size(); ++c)
                        i.ProcessMasses[c] = Mg(m.FieldByName(QString::fromLatin1(kProcessColumns[c])));
                }
            }
            // The slots must exist before the detail rows are added. In the day summary they stand
            // for the days of the first chosen month, otherwise for the chosen months in order,
            // and RegionCellValue finds them by position.
            i.InitDetails(Months, kind == kCommuneDays ? firstMonth : 0, Year);
            if (!detail.isEmpty()) {
                // The same prepared query serves every master row, so it is closed before it gets
                // new values and is opened again.
                d.Close();
                common(d, perCommune ? i.CustomerId : CustomerId, i.ProductId, i.RegionId);
                d.Open();
                while (!d.Eof()) {
                    // A day row belongs to the row of its own month (the day columns are
                    // those of the first chosen month).
                    const int month = Int(d.FieldByName(QStringLiteral("MIESIAC")));
                    // With March and April chosen, a waste delivered in both has two master rows,
                    // and the detail query returns the days of both months for each. The March row
                    // takes the March days; the April row takes none, as its month has no day
                    // columns, but keeps its mass.
                    if (kind != kCommuneDays)
                        i.AddToDetail(month, Mg(d.FieldByName(QStringLiteral("MASA"))));
                    else if (month == rowMonth && month == firstMonth)
                        i.AddToDetail(Int(d.FieldByName(QStringLiteral("DZIEN"))), Mg(d.FieldByName(QStringLiteral("MASA"))));
                    d.Next();
                }
                d.Close();
            }
            // This must copy, not move: the fee kind goes on to change the same item and store it
            // again.
            Items.push_back(i);
            if (kind == kFee) {
                // The waste's mass row below its fee row.
                i.CustomerId = 0;
                // The mass row has to follow its fee row directly, because the fee formula
                // multiplies the cell one row below. It keeps the product id, so both rows share
                // one number and the merged waste and rate cells.
                Items.push_back(std::move(i));
            }
            m.Next();
        }
        m.Close();
        // An empty result gets no closing rows, so the list stays empty.
        if (!Items.empty()) {
            if (kind == kFee) {
                // The negative product ids differ from one another and so keep these rows from
                // being merged together by waste. The order matters too: each running row must
                // stand two rows below the sum it carries forward, fee sum to running fee and mass
                // sum to running mass.
                const std::pair<int, int> closing[] = {{kFeeSum, -1}, {kMassSum, -2}, {kFeeRunning, -3}, {kMassRunning, -4}};
                for (const auto &[customer, product] : closing) {
                    TWasteStatementItem c;
                    c.Number = int(Items.size()) + 1;
                    c.CustomerId = customer;
                    c.ProductId = product;
                    c.IsFeeSum = customer == kFeeSum;
                    c.IsMassSum = customer == kMassSum;
                    Items.push_back(c);
                }
            } else {
                // The total is already in the list when it is numbered, so the size is its
                // position. The reference holds only until the list grows again.
                TWasteStatementItem &total = AddClosingTotal();
                total.Number = int(Items.size());
            }
        }
        return true;
    });
    return loaded.Keep(LastError);
}

// ---- columns and cells ------------------------------------------------------------

void TWasteStatementManager::BuildRegionColumns(std::vector<TWasteStatementColumn> &Columns) const
{
    // The code selects the value in RegionCellValue, merge lets LayOutRegionSheet join equal
    // neighbours by its group key, and sum makes the closing rows write a formula in the column.
    auto add = [&](int code, const QString &header, bool merge = false, bool sum = false) {
        Columns.push_back({code, header, merge, sum});
    };
    auto h = [](const char *t) { return QString::fromUtf8(t); };
    auto months = [&](bool sum) {
        // The code follows the position among the chosen months, not the calendar: for March and
        // May, March is 201 and May is 202. The same offset indexes Details.
        for (size_t m = 0; m < Months.size(); ++m)
            add(201 + int(m), QLocale(QLocale::Polish).standaloneMonthName(Months[m], QLocale::LongFormat), false, sum);
    };
    switch (GetKind()) {
    case kCommuneDays:
        add(1, h("Nazwa dostawcy"), true);
        add(3, h("Adres"), true);
        add(6, h("Kod odpadu"), true);
        add(17, h("Obszar zbiórki"));
        // The group totals of codes 96 and 97 refer to this column by the fixed letter F. Adding,
        // removing or moving a column before it means changing that letter in LayOutRegionSheet.
        add(7, h("Ilość w Mg"), false, true);
        add(98, h("Typ obszaru"), true);
        add(97, h("Łączna ilosć w Mg"), true);
        add(96, h("Łączna ilosć w Mg dla odpadu"), true);
        // The days are those of the first chosen month, leap years included: February 2024 gives
        // codes 101 to 129. Without a month there are no day columns.
        if (!Months.empty())
            for (int day = 1; day <= QDate(Year, Months.front(), 1).daysInMonth(); ++day)
                add(100 + day, QString::number(day));
        break;
    case kCommuneMonths:
        add(1, h("Nazwa dostawcy"), true);
        add(3, h("Adres"), true);
        add(6, h("Kod odpadu"), true);
        add(17, h("Obszar zbiórki"));
        add(21, h("Powiat"), true);
        months(true);
        add(99, h("Ogółem"), false, true);
        break;
    case kFee:
        add(6, h("Kod odpadu"), true);
        add(18, h("Nazwa odpadu"), true);
        months(true);
        add(19, h("Stawka bez uwodnienia zł/Mg"), true);
        add(20, h("Stawka po uwodnieniu zł/Mg"), true);
        break;
    case kProcesses:
        add(6, h("Kod odpadu"), true);
        add(60, h("Proces wg. decyzji"));
        add(61, h("Ogółem"), false, true);
        add(62, h("Limit"));
        // Summed and merged at once: the figure belongs to the waste, not to one process row.
        // Merging empties the cells below the first of each waste, so the closing sum counts it
        // once and not once per process.
        add(64, h("Ogółem przyjęte"), true, true);
        add(65, QStringLiteral("Magazyn %1").arg(Year - 1), true, true);
        add(66, h("R5 (kw.3)"), false, true);
        add(67, h("R5 (kw.4)"), false, true);
        add(68, h("D5 (kw.3)"), false, true);
        add(69, h("D5 (kw.4)"), false, true);
        add(70, h("R3"), false, true);
        // Codes 71 and 73 are skipped: PROCES_R3_4 and PROCES_D8_4 are loaded into their slots but
        // have no column here.
        add(72, h("D8"), false, true);
        add(74, h("R12 (S)"), false, true);
        add(75, h("R12 (P)"), false, true);
        add(76, h("Wytworz. z R3"), false, true);
        add(77, h("Wytworz. z D8"), false, true);
        add(78, h("Wytworz. z R12"), false, true);
        add(79, QStringLiteral("Magazyn %1").arg(Year), true, true);
        add(80, h("Wywiezione"), true, true);
        break;
    default:
        add(6, h("Kod odpadu"), true);
        add(18, h("Nazwa odpadu"), true);
        // Summed, so that the closing row's "Ogółem" carries the total.
        add(7, h("Ilość w Mg"), false, true);
        add(56, h("Proces zagospodarowania"));
    }
}

TWasteStatementCell TWasteStatementManager::RegionCellValue(int ColumnKind, const TWasteStatementItem &Item,
                                                           const std::vector<TWasteStatementColumn> &Columns) const
{
    // Closing rows are settled first, then the column code decides; a code with nothing to show
    // gives an empty cell. The formulas use Item.Row, so the row must be set before the call. Sums
    // over a column are not made here but in LayOutRegionSheet.
    const int kind = GetKind();
    const QString row = QString::number(Item.Row);
    auto letterOf = [&](int code) {
        for (size_t c = 0; c < Columns.size(); ++c)
            if (Columns[c].ColumnKind == code)
                return ColumnLetter(int(c));
        return QString();
    };
    // Positions in the sheet, not codes, with -1 when there is no month column. Day columns stay
    // below 201 and do not count. The formulas take the months to be neighbours.
    int firstMonth = -1, lastMonth = -1;
    for (size_t c = 0; c < Columns.size(); ++c)
        if (Columns[c].ColumnKind >= 201) {
            if (firstMonth < 0)
                firstMonth = int(c);
            lastMonth = int(c);
        }
    // A negative customer marks a closing row, except for the fee row, which is a data row despite
    // its -100. Closing rows leave here before the switch, so the numbers given to them do not
    // reach a cell.
    if (Item.CustomerId < 0 && !(kind == kFee && Item.CustomerId == kFeeRow)) {
        if (kind == kFee) {
            static const std::map<int, const char *> names = {{kFeeSum, "Razem zł"},
                                                              {kMassSum, "Razem Mg"},
                                                              {kFeeRunning, "Opłata ogółem zł"},
                                                              {kMassRunning, "Ilość odpadów ogółem Mg"}};
            if (ColumnKind == 18 && names.count(Item.CustomerId))
                return Txt(QString::fromUtf8(names.at(Item.CustomerId)));
            // The running totals: the fee and the mass carried from month to month.
            if ((Item.CustomerId == kFeeRunning || Item.CustomerId == kMassRunning) && ColumnKind >= 201) {
                // With the sums in rows 8 and 9 and the first month in column D, the running fee
                // in row 10 is =D8, then =D10+E8: the total so far plus this month's sum. The
                // running mass in row 11 does the same with row 9.
                const int col = firstMonth + (ColumnKind - 201);
                const QString up = ColumnLetter(col) + QString::number(Item.Row - 2);
                return Formula(col == firstMonth ? QStringLiteral("=") + up
                                                 : QStringLiteral("=%1%2+%3").arg(ColumnLetter(col - 1), row, up));
            }
            return {};
        }
        // The label goes to a column without a sum, which differs by kind: the waste code in the
        // process summary, the region in the commune summaries, the waste name for the collection
        // point.
        if (Item.IsTotal && ((ColumnKind == 6 && kind == kProcesses) || (ColumnKind == 17 && kind != kPszokProcesses) ||
                             (ColumnKind == 18 && kind == kPszokProcesses)))
            return Txt(QStringLiteral("Ogółem"));
        return {};
    }
    switch (ColumnKind) {
    case 0: return Num(TDecimal(Item.Number));
    case 1: return Txt(Item.CustomerName);
    case 3: return Txt(Item.Address);
    case 6: return Txt(Item.WasteCode);
    // The collection point's rows have their amount in ProcessTotal; Mass is not filled for them.
    case 7: return Num(kind == kPszokProcesses ? Item.ProcessTotal : Item.Mass);
    case 17: return Txt(Item.Region);
    case 18: return Txt(Item.WasteName);
    case 19: return Num(Item.RateWithoutHydration);
    case 20: return Num(Item.RateAfterHydration);
    case 21: return Txt(Item.District);
    case 56:
    case 60: return Txt(Item.ProcessName);
    case 61: return Num(Item.ProcessTotal);
    case 62: return Txt(Item.ProcessLimitS);
    case 63: return Txt(Item.ProcessLimitP);
    case 98: return Txt(Item.AreaTypeText());
    case 99:
        if (firstMonth < 0)
            return {};
        // With months in columns G to I, row 4 gets =SUM(G4:I4).
        return Formula(QStringLiteral("=SUM(%1%3:%2%3)").arg(ColumnLetter(firstMonth), ColumnLetter(lastMonth), row));
    default: break;
    }
    if (ColumnKind >= 64 && ColumnKind <= 80)
        return Num(Item.ProcessMasses[size_t(ColumnKind - 64)]);
    // Code 101 is slot 0, the first day. The check against the size keeps a code beyond the filled
    // slots out of the list; it ends as an empty cell.
    if (ColumnKind > 100 && ColumnKind < 200 && ColumnKind - 101 < int(Item.Details.size()))
        return Num(Item.Details[size_t(ColumnKind - 101)].Value);
    // With months in D and E and the second rate in G, the fee row 4 gets =D5*G4 for the first
    // month: mass from row 5, rate from its own row, which is the one that keeps the rate once the
    // cells are merged.
    if (ColumnKind >= 201 && ColumnKind - 201 < int(Item.Details.size())) {
        // A fee row's month: the mass just below times the rate after hydration.
        if (Item.CustomerId == kFeeRow)
            return Formula(QStringLiteral("=%1%2*%3%4")
                               .arg(ColumnLetter(firstMonth + ColumnKind - 201))
                               .arg(Item.Row + 1)
                               .arg(letterOf(20), row));
        return Num(Item.Details[size_t(ColumnKind - 201)].Value);
    }
    // Codes 96 and 97 end here as well: their formula is written by LayOutRegionSheet into the
    // first row of the group.
    return {};
}

// Column is a position in the sheet, not a column code. In the fee summary the two rate columns
// after the months count as money too, while the mass rows and both mass totals do not.
bool TWasteStatementManager::MoneyCell(const TWasteStatementItem &Item, int Column) const
{
    if (ContractKind(GetKind()))
        return ContractMoneyColumn(Column);
    // The fee rows and the fee sums, from the first month column on.
    const int firstMonth = 3;
    return GetKind() == kFee && Column >= firstMonth &&
           (Item.CustomerId == kFeeRow || Item.CustomerId == kFeeSum || Item.CustomerId == kFeeRunning);
}

// ---- the sheet ----------------------------------------------------------------------

void TWasteStatementManager::LayOutRegionSheet(TWasteStatementGrid &Grid, std::vector<std::vector<int>> &BlockStarts,
                                               const std::vector<TWasteStatementColumn> &Columns)
{
    // Gives each item its row and number, fills the grid and records in BlockStarts where each
    // merged block begins. BlockStarts must already hold one list for each column, as it is
    // indexed without being resized.
    const int kind = GetKind();
    const int c = int(Columns.size());
    const bool perWaste = kind == kFee || kind == kProcesses;
    // The key of a group: the customer, then what the column groups by besides.
    using TKey = std::tuple<int, QString, int, QString>;
    // No key means the column is not merged. The answer depends on the kind and the code, not on
    // the row, so a column has blocks over all its rows or none. In the commune summaries the
    // customer leads every key, so a block does not run over two customers.
    auto groupKey = [&](int code, const TWasteStatementItem &item) -> std::optional<TKey> {
        if (perWaste) {
            static const std::set<int> byWaste = {0, 6, 18, 19, 20, 64, 65, 79, 80};
            if (!byWaste.count(code))
                return std::nullopt;
            return TKey{item.ProductId, QString(), 0, QString()};
        }
        // The collection point's rows stay unmerged although some of its columns carry the merge
        // flag.
        if (kind == kPszokProcesses)
            return std::nullopt;
        const TKey customer{item.CustomerId, item.CustomerName, 0, QString()};
        switch (code) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 5: return customer;
        case 6:
        case 96: return TKey{item.CustomerId, item.CustomerName, item.ProductId, QString()};
        case 21: return TKey{item.CustomerId, item.CustomerName, item.ProductId, QStringLiteral("P") + item.District};
        // A finer group than code 96: one customer's waste split by area type. If rows 4 and 5 are
        // "Gmina" and row 6 "Przedsiębiorstwo", code 96 gets =SUM(F4:F6), while code 97 gets
        // =SUM(F4:F5) and =SUM(F6:F6).
        case 97:
        case 98: return TKey{item.CustomerId, item.CustomerName, item.ProductId, QStringLiteral("T") + item.AreaTypeText()};
        default: return std::nullopt;
        }
    };
    std::vector<std::optional<TKey>> lastKeys(static_cast<size_t>(c));
    std::vector<int> groupStart(static_cast<size_t>(c), 0);
    QStringList feeRows, massRows;
    int running = 0, firstOfBlock = 4;
    bool first = true;
    std::optional<std::pair<int, QString>> lastNumbered;
    for (size_t i = 0; i < Items.size(); ++i) {
        TWasteStatementItem &item = Items[i];
        const int r = 4 + int(i);
        item.Row = r;
        // The closing rows stand last, so both lists are complete by the time the fee and mass
        // sums are built from them.
        if (item.CustomerId == kFeeRow)
            feeRows << QString::number(r);
        else if (kind == kFee && item.CustomerId == 0)
            massRows << QString::number(r);
        // Numbering: each new waste in the fee and process summaries, each new customer
        // (never a closing row) in the commune summaries; the collection point's by
        // process keeps the numbers given while loading.
        if (kind != kPszokProcesses && (perWaste || item.CustomerId > 0)) {
            const std::pair<int, QString> key = perWaste ? std::pair{item.ProductId, QString()}
                                                         : std::pair{item.CustomerId, item.CustomerName};
            // The first flag is tested before the stored key is read, as that key is still empty
            // for the first numbered row.
            if (first || key != *lastNumbered) {
                ++running;
                lastNumbered = key;
            }
            item.Number = running;
            first = false;
        }
        for (int col = 0; col < c; ++col) {
            const TWasteStatementColumn &column = Columns[size_t(col)];
            const QString l = ColumnLetter(col);
            // Data in rows 4 to 6 gives =SUM(F4:F6) in row 7. With no row between the block's
            // start and the total the cell stays empty, as the range would run backwards into the
            // total itself.
            if (item.IsTotal && column.Sum)
                Grid[{r, col}] = r - 1 >= firstOfBlock ? Formula(QStringLiteral("=SUM(%1%2:%1%3)").arg(l).arg(firstOfBlock).arg(r - 1))
                                                        : TWasteStatementCell();
            else if (item.IsFeeSum && column.Sum)
                Grid[{r, col}] = Formula(JoinRowsFormula(l, feeRows));
            else if (item.IsMassSum && column.Sum)
                Grid[{r, col}] = Formula(JoinRowsFormula(l, massRows));
            else
                Grid[{r, col}] = RegionCellValue(column.ColumnKind, item, Columns);
            if (!column.Merge)
                continue;
            const std::optional<TKey> key = groupKey(column.ColumnKind, item);
            if (!key)
                continue;
            // Only neighbouring rows join: a key that comes back after another one starts a new
            // block, so the order of the query decides the blocks. In the commune summaries the
            // closing row has a key of its own, which ends the last customer's block above it.
            if (BlockStarts[size_t(col)].empty() || key != lastKeys[size_t(col)]) {
                BlockStarts[size_t(col)].push_back(r);
                // This row holds the group's total, which is rewritten as the group grows: rows 4
                // to 6 put =SUM(F4:F4), =SUM(F4:F5) and =SUM(F4:F6) into row 4 in turn, and the
                // last one stays.
                groupStart[size_t(col)] = r;
                lastKeys[size_t(col)] = key;
            }
            // The group totals of the mass column (F) over the group so far.
            if ((column.ColumnKind == 96 || column.ColumnKind == 97) && item.CustomerId >= 0)
                Grid[{groupStart[size_t(col)], col}] =
                    Formula(QStringLiteral("=SUM(F%1:F%2)").arg(groupStart[size_t(col)]).arg(r));
        }
        if (item.IsTotal)
            firstOfBlock = r + 1;
    }
    // A merged range shows its first cell only: the others hold nothing, for the sums
    // over the column too.
    const int lastRow = 3 + int(Items.size());
    // This waits until all rows are filled, since the end of a block is known only from the start
    // of the next.
    for (int col = 0; col < c; ++col) {
        const std::vector<int> &starts = BlockStarts[size_t(col)];
        for (size_t k = 0; k < starts.size(); ++k) {
            // The last block runs to the last row. Starts at 4 and 7 with last row 8 empty rows 5,
            // 6 and 8.
            const int end = k + 1 < starts.size() ? starts[k + 1] : lastRow + 1;
            for (int r = starts[k] + 1; r < end; ++r)
                Grid[{r, col}] = TWasteStatementCell();
        }
    }
}
