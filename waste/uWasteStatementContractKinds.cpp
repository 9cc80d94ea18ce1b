// The summaries that read contracts, prices and limits: the accounting summaries of the
// waste delivered (0) and removed (1) with a column per day of the month, the asbestos
// delivered (9), and the collection point's acceptances by limit (14) and by payment
// (15). Their rows, columns, cells and merge groups; the rest of the sheet is the
// summaries' common writer.
#include <QDate>
#include <QLocale>

#include "core/ModuleDataBase.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "dictionaries/modCustomer.h"
#include "core/DecimalDb.h"
#include "waste/WasteStatementRows.h"

using namespace wasterows;

namespace {

using vykdb::Dec;
using vykdb::Moment;
// Masses shrink and unit prices grow by the same factor, so an amount is the same in either unit:
// 1250 kg at 0.35 is 437.50, and so is 1.25 Mg at 350.
const TDecimal kThousand(1000);
// Built from text so that the factor is an exact decimal, not a rounded binary fraction.
const TDecimal kThousandth = TDecimal::FromString(QStringLiteral("0.001"));
// kg to Mg, per kg to per Mg.
TDecimal Mg(const TDecimal &kg) { return (kg * kThousandth).Normalized(); }
TDecimal PerMg(const TDecimal &perKg) { return (perKg * kThousand).Normalized(); }


// The columns every query of these kinds groups by.
const char *const kContractColumns =
    "id_klient, klient_nazwa, klient_adres, klient_poczta, klient_nip, klient_regon, klient_umowa, id_tab_1, prod_kod, "
    "prod_nazwa, id_umowy, cena_jedn, vat, rabat, forma_platnosci, platnosc_dni, umowa_data_od, umowa_data_do, opis, "
    "limit_od, limit, limit_typ";

// The sheet columns of the mass, unit price, net, VAT % and VAT amount of a kind (letters).
struct TMoneyColumns
{
    // These letters feed the cell formulas and must match the order in which BuildContractColumns
    // adds the columns. They leave A to a column ahead of those: kind 0 adds the mass seventh, and
    // its letter is H.
    const char *Mass, *Price, *Net, *VatRate, *Vat;
};
// Returns false for a kind without price columns, such as 14, and leaves the letters untouched;
// the caller then writes empty cells instead of formulas.
bool MoneyColumnsOf(int Kind, TMoneyColumns &c)
{
    switch (Kind) {
    case 0: c = {"H", "I", "J", "K", "L"}; return true;
    case 1: c = {"I", "J", "K", "L", "M"}; return true;
    case 9: c = {"D", "E", "F", "G", "H"}; return true;
    case 15: c = {"F", "H", "I", "J", "K"}; return true;
    default: return false;
    }
}

} // namespace

// ---- the rows' texts --------------------------------------------------------------------

QString TWasteStatementItem::ContractPeriodText() const
{
    // A row without a contract prints nothing, so that it is not mistaken for one with an
    // open-ended contract.
    if (ContractId <= 0)
        return QString();
    // Just the end date decides this; the start date is not printed for an open-ended contract.
    if (!ContractTo.isValid())
        return QStringLiteral("nieokreślony");
    const QString f = FormatSettings().ShortDateFormat;
    return ContractFrom.date().toString(f) + QStringLiteral(" - ") + ContractTo.date().toString(f);
}

// Joins whichever bounds are above zero and adds the period they apply to. Bounds 1 and 5 give "od
// 1 do 5", and an upper bound of 5 alone gives "do 5" once the leading space is trimmed. With
// neither bound the period is left out too, and the text is empty.
QString TWasteStatementItem::LimitText() const
{
    if (ContractId <= 0)
        return QString();
    QString t;
    if (LimitFrom.Sign() > 0)
        t = QStringLiteral("od %1").arg(LimitFrom.Normalized().ToString());
    if (Limit.Sign() > 0)
        t += QStringLiteral(" do %1").arg(Limit.Normalized().ToString());
    t = t.trimmed();
    if (LimitFrom.Sign() > 0 || Limit.Sign() > 0) {
        switch (LimitType) {
        case 1: t += QLatin1Char(' ') + strtxtForMonth; break;
        case 2: t += QLatin1Char(' ') + strtxtForYear; break;
        case 3: t += QLatin1Char(' ') + strtxtForYearAddress; break;
        case 4: t += QLatin1Char(' ') + strtxtForYearCitizen; break;
        // Any other limit type, 0 included, is worded as a limit set by decision.
        default: t += QLatin1Char(' ') + strtxtForDecision;
        }
    }
    return t;
}

QString TWasteStatementItem::PaymentTermText() const
{
    if (ContractId <= 0)
        return QString();
    // Payment form 0 is cash and ignores the number of days; any other form prints the days.
    return PaymentForm != 0 ? QStringLiteral("%1 dni").arg(PaymentDays) : QStringLiteral("Gotówka");
}

// ---- loading ----------------------------------------------------------------------------

bool TWasteStatementManager::ContractKind(int Kind)
{
    // Tests the number as given. An out-of-range kind is false here although GetKind reads it as
    // 0, so pass the value from GetKind.
    return Kind == 0 || Kind == 1 || Kind == 9 || Kind == 14 || Kind == 15;
}

// Chooses a master query and, except for kind 14, a detail query by kind, then turns each master
// row into an item and runs the detail query again for that row. Rows are appended to Items, which
// is not cleared here, and numbering goes on from its current size.
bool TWasteStatementManager::LoadContractKinds()
{
    const int kind = GetKind();
    const QString collate = TModuleCustomer::GetCollation();
    // One list serves both select and group by, because SQL wants each selected column outside an
    // aggregate to be grouped; a column added to the list reaches both.
    const QString cols = QLatin1String(kContractColumns);
    // The open place at the end takes the remaining procedure arguments, which differ by kind. It
    // is filled before the sort clause is joined on, as that text has places of its own for the
    // collation.
    const QString main = QStringLiteral(" from PR_ODPAD_ZESTAWIENIE_GLOWNE(:ROK_IN, :MIESIACE_IN, :ID_KLIENT_IN, "
                                        ":ID_PRODUKT_IN, :TYP_KWITU, :TYP_WARTOSCI, %1)");
    const QString pszok = main.arg(QStringLiteral("2, 0, 0, 0, 0, 1"));
    // Kinds 14 and 15 share this grouping. Kind 15 appends price and VAT rate to it, so one
    // customer's waste at two prices comes out as two rows.
    const QString pszokGroup = QStringLiteral(" group by id_klient, klient_nazwa, klient_adres, klient_poczta, id_tab_1, "
                                              "prod_kod, prod_nazwa, limit");
    const QString byAddress = QStringLiteral(" order by klient_adres %1, prod_kod %1, klient_nazwa %1").arg(collate);
    QString master, detail;
    switch (kind) {
    case 0:
        // The weighings, then the weighings on a cash invoice at the invoice's price, each
        // group carrying its price group for its day masses; in the order of kind 1, the
        // cash part after the weighings of the same waste.
        master = QStringLiteral("select * from (select sum(masa) as masa, ") + cols + QStringLiteral(", ext_cena, 1 as rodzaj") +
                 main.arg(QStringLiteral("3, :PUKININ, :FV, 0, 1, :PSZOK")) + QStringLiteral(" group by ") + cols +
                 QStringLiteral(", ext_cena union all select sum(masa) as masa, ") + cols + QStringLiteral(", ext_cena, 2 as rodzaj") +
                 QStringLiteral(" from PR_ODPAD_ZESTAWIENIE_FV_GOT(:ROK_IN, :MIESIACE_IN, :ID_KLIENT_IN, :ID_PRODUKT_IN, "
                                ":TYP_KWITU, 3, :PSZOK) group by ") +
                 cols + QStringLiteral(", ext_cena) order by klient_nazwa %1, id_umowy, prod_kod %1, rodzaj, ext_cena").arg(collate);
        detail = QStringLiteral("select masa, rok, miesiac, dzien") + main.arg(QStringLiteral("0, :PUKININ, :FV, :ID_TAB_4_IN, :WC, :PSZOK")) +
                 QStringLiteral(" order by dzien asc");
        break;
    case 1:
        master = QStringLiteral("select sum(masa) as masa, ") + cols + QStringLiteral(", 1 as rodzaj") +
                 main.arg(QStringLiteral("3, :PUKININ, :FV, 0, 0, :PSZOK")) + QStringLiteral(" group by ") + cols +
                 QStringLiteral(" order by klient_nazwa %1, id_umowy, prod_kod %1").arg(collate);
        detail = QStringLiteral("select masa, rok, miesiac, dzien") + main.arg(QStringLiteral("0, :PUKININ, :FV, 0, 0, :PSZOK")) +
                 QStringLiteral(" order by dzien asc");
        break;
    // This master query carries no mass. It lists the customers and wastes, and the masses per
    // month come from the detail query.
    case 9:
        master = QStringLiteral("select distinct id_tab_1, prod_kod, prod_nazwa, id_klient, klient_nazwa, klient_adres, "
                                "klient_poczta, cena_jedn, vat") +
                 main.arg(QStringLiteral("3, 0, 0, 0, 0, :PSZOK")) +
                 QStringLiteral(" where prod_kod like '17 06 05%' order by klient_nazwa %1, prod_kod %1").arg(collate);
        detail = QStringLiteral("select sum(masa) as masa, rok, miesiac, id_tab_1, prod_kod, prod_nazwa") +
                 main.arg(QStringLiteral("3, 0, 0, 0, 0, :PSZOK")) +
                 QStringLiteral(" group by rok, miesiac, id_tab_1, prod_kod, prod_nazwa order by rok, miesiac");
        break;
    // No detail query is set: the mass and the limit already come with the grouped rows.
    case 14:
        master = QStringLiteral("select id_klient, klient_nazwa, klient_adres, klient_poczta, id_tab_1, prod_kod, prod_nazwa, "
                                "sum(masa) as masa, limit") +
                 pszok + pszokGroup + byAddress;
        break;
    default: // 15
        master = QStringLiteral("select id_klient, klient_nazwa, klient_adres, klient_poczta, id_tab_1, prod_kod, prod_nazwa, "
                                "sum(masa) as masa, limit, cena_jedn, vat") +
                 pszok + pszokGroup + QStringLiteral(", cena_jedn, vat") + byAddress;
        // Asks for the mass paid for by one customer for one waste between two moments; the loader
        // uses it to split the row into a free and a paid part.
        detail = QStringLiteral("select MASA_ZAPLACONO from PR_PARAGON_ILE_ZAPLACONO(:KLIENCI_IDS, :ID_PRODUKT, :DATA_OD, :DATA_DO)");
    }
    // The day summaries read their one month (the first chosen), so that a row's mass is
    // the sum of its days.
    const bool days = kind == 0 || kind == 1;
    // The first month is the first one chosen, not the earliest, since Months keeps the order of
    // choice. The other kinds pass the whole list, for example "1,2,12".
    const QString months = days && !Months.empty() ? QString::number(Months.front()) : MonthsText();
    // What kind 15 counts as paid: the first chosen month, or the whole year.
    QDateTime paidFrom, paidTo;
    if (kind == 15 && !Months.empty()) {
        const QDate first = Months.size() == 12 ? QDate(Year, 1, 1) : QDate(Year, Months.front(), 1);
        // Adding the length of the month less one reaches its last day: 1 February plus 28 days is
        // the 29th in a leap year.
        const QDate last = Months.size() == 12 ? QDate(Year, 12, 31) : first.addDays(first.daysInMonth() - 1);
        paidFrom = QDateTime(first, QTime(0, 0));
        // The period runs to the last millisecond of the day, so that payments made during the
        // last day still count.
        paidTo = QDateTime(last, QTime(23, 59, 59, 999));
    }

    TDbTransaction t;
    TDbQuery m, d;
    BindLoad(t);
    const TDbOutcome<bool> loaded = RunDbOperation(&t, false, [&] {
        PrepareLoad(t, m, master, d, detail);
        // Binds the parameters shared by the master and detail queries. The SQL of each kind names
        // a different subset of them, so they are set on condition that the query has them.
        auto common = [&](TDbQuery &q, int customer, int product) {
            SetIfAsked(q, "ROK_IN", Year);
            if (TDbParam *p = q.FindParam(QStringLiteral("MIESIACE_IN")))
                p->SetAsString(months);
            SetIfAsked(q, "ID_KLIENT_IN", customer);
            SetIfAsked(q, "ID_PRODUKT_IN", product);
            SetIfAsked(q, "TYP_KWITU", kind == 1 ? 1 : 0);
            SetIfAsked(q, "TYP_WARTOSCI", ValueType);
            SetIfAsked(q, "PSZOK", -1);
            SetIfAsked(q, "PUKININ", 0);
            SetIfAsked(q, "FV", 0);
            SetIfAsked(q, "ID_TAB_4_IN", 0);
        };
        // The master query takes the customer filter and no particular product; the detail query
        // is later bound to the customer and product of each row.
        common(m, CustomerId, 0);
        m.Open();
        while (!m.Eof()) {
            TWasteStatementItem i;
            i.Number = int(Items.size()) + 1;
            i.ProductId = Int(m.FieldByName(QStringLiteral("ID_TAB_1")));
            i.WasteCode = Text(m.FieldByName(QStringLiteral("PROD_KOD")));
            i.WasteName = Text(m.FieldByName(QStringLiteral("PROD_NAZWA")));
            i.CustomerId = Int(m.FieldByName(QStringLiteral("ID_KLIENT")));
            i.CustomerName = Text(m.FieldByName(QStringLiteral("KLIENT_NAZWA")));
            i.Address = AddressOf(m);
            // The query of kind 9 selects no MASA column, so the item's own mass stays zero and
            // the sheet adds up the month columns instead.
            if (kind != 9)
                i.Mass = Mg(Dec(m.FieldByName(QStringLiteral("MASA"))));
            // Kind 14 is left out because its query selects neither price nor VAT rate.
            if (kind == 0 || kind == 1 || kind == 9 || kind == 15) {
                i.UnitPrice = PerMg(Dec(m.FieldByName(QStringLiteral("CENA_JEDN"))));
                i.VatRate = Int(m.FieldByName(QStringLiteral("VAT")));
            }
            // Kinds 0 and 1 read their limits further down, together with the lower bound and the
            // limit type.
            if (kind == 14 || kind == 15)
                i.Limit = Mg(Dec(m.FieldByName(QStringLiteral("LIMIT"))));
            // These contract fields are selected by the queries of kinds 0 and 1 alone.
            if (days) {
                i.Nip = Text(m.FieldByName(QStringLiteral("KLIENT_NIP")));
                i.Regon = Text(m.FieldByName(QStringLiteral("KLIENT_REGON")));
                i.ContractNumber = Text(m.FieldByName(QStringLiteral("KLIENT_UMOWA")));
                i.ContractId = Int(m.FieldByName(QStringLiteral("ID_UMOWY")));
                i.PaymentDays = Int(m.FieldByName(QStringLiteral("PLATNOSC_DNI")));
                i.PaymentForm = Int(m.FieldByName(QStringLiteral("FORMA_PLATNOSCI")));
                i.LimitFrom = Mg(Dec(m.FieldByName(QStringLiteral("LIMIT_OD"))));
                i.Limit = Mg(Dec(m.FieldByName(QStringLiteral("LIMIT"))));
                i.LimitType = Int(m.FieldByName(QStringLiteral("LIMIT_TYP")));
                i.ContractFrom = Moment(m.FieldByName(QStringLiteral("UMOWA_DATA_OD")));
                i.ContractTo = Moment(m.FieldByName(QStringLiteral("UMOWA_DATA_DO")));
                i.Remarks = Text(m.FieldByName(QStringLiteral("OPIS")));
                // The day keys must exist before the detail rows are added to them. Without a
                // chosen month the 0 makes the keys follow the empty list of months.
                i.InitDetails(Months, Months.empty() ? 0 : Months.front(), Year);
            } else if (kind == 9) {
                // Month 0 asks for one key per chosen month, in the order chosen; the sheet's
                // month columns rely on that order.
                i.InitDetails(Months, 0, Year);
            }
            if (days || kind == 9) {
                d.Close();
                common(d, i.CustomerId, i.ProductId);
                if (kind == 0)
                    SetIfAsked(d, "WC", Int(m.FieldByName(QStringLiteral("EXT_CENA"))));
                d.Open();
                while (!d.Eof()) {
                    // The key is the day number in the day summaries and the month number in kind
                    // 9, matching the keys prepared above.
                    i.AddToDetail(Int(d, days ? "DZIEN" : "MIESIAC"), Mg(Dec(d.FieldByName(QStringLiteral("MASA")))));
                    d.Next();
                }
                d.Close();
            }
            if (kind == 15) {
                d.Close();
                d.ParamByName(QStringLiteral("KLIENCI_IDS")).SetAsString(QString::number(i.CustomerId));
                d.ParamByName(QStringLiteral("ID_PRODUKT")).SetAsInteger(i.ProductId);
                d.ParamByName(QStringLiteral("DATA_OD")).SetAsDateTime(paidFrom);
                d.ParamByName(QStringLiteral("DATA_DO")).SetAsDateTime(paidTo);
                d.Open();
                // No row means nothing was paid, so the whole mass is then treated as free.
                const TDecimal paid = d.Eof() ? TDecimal() : Mg(Dec(d.FieldByName(QStringLiteral("MASA_ZAPLACONO"))));
                d.Close();
                if (paid.Sign() > 0) {
                    // The free part first, then the part paid; neither is more than the mass.
                    TWasteStatementItem free = i;
                    // The zero price makes the amounts zero and also makes the payment column
                    // print "bezpłatnie".
                    free.UnitPrice = TDecimal();
                    free.VatRate = 0;
                    // With a mass of 1.2 and 0.5 paid, the free row gets 0.7 and the paid row 0.5.
                    // With 2 paid, the free row gets 0 and is still listed, and the paid row gets
                    // 1.2. The two rows together always give the mass collected.
                    free.Mass = i.Mass > paid ? i.Mass - paid : TDecimal();
                    Items.push_back(std::move(free));
                    // The free row has taken the number given above, so the paid row moves on to
                    // the next one.
                    ++i.Number;
                    // This must come after the free part is worked out, since that calculation
                    // needs the full mass.
                    i.Mass = paid < i.Mass ? paid : i.Mass;
                } else {
                    // Nothing was paid, so the row stays whole and drops its price to be shown as
                    // free.
                    i.UnitPrice = TDecimal();
                    i.VatRate = 0;
                }
            }
            Items.push_back(std::move(i));
            m.Next();
        }
        m.Close();
        // The day summaries get no closing row here, and an empty result stays empty, so that it
        // can be told from one with data.
        if (!Items.empty() && !days) {
            AddClosingTotal();
        }
        return true;
    });
    return loaded.Keep(LastError);
}

// ---- columns and cells ------------------------------------------------------------------

void TWasteStatementManager::BuildContractColumns(std::vector<TWasteStatementColumn> &Columns) const
{
    const int kind = GetKind();
    auto add = [&](int code, const char *header, bool merge = false, bool sum = false) {
        Columns.push_back({code, QString::fromUtf8(header), merge, sum});
    };
    switch (kind) {
    case 0:
    case 1:
        add(1, "Nazwa kontrahenta", true);
        add(2, "NIP", true);
        add(3, "Adres", true);
        add(4, "Nr umowy", true);
        add(5, "REGON", true);
        add(6, "Kod odpadu");
        if (kind == 1)
            add(18, "Nazwa odpadu");
        add(7, "Ilość w Mg", false, true);
        add(8, "Cena zł/Mg");
        add(9, "Cena netto", false, true);
        add(10, "VAT %");
        add(11, "VAT zł", false, true);
        add(12, "Cena brutto", false, true);
        add(13, "Termin płatności", true);
        add(14, "Limity Mg");
        add(15, "Czas trwania umowy", true);
        add(16, "Uwagi", true);
        // Day codes run from 101 to at most 131, and the code less 101 is the position of the day
        // in the item's details. The check protects front() when no month is chosen.
        if (!Months.empty())
            for (int day = 1; day <= QDate(Year, Months.front(), 1).daysInMonth(); ++day)
                Columns.push_back({100 + day, QString::number(day), false, false});
        break;
    case 9:
        add(1, "Nazwa dostawcy");
        add(3, "Adres");
        // This column stands where the mass does in other kinds, but its cell is a sum over the
        // month columns, not the item's mass.
        add(95, "Ilość razem Mg", false, true);
        add(8, "Cena zł/Mg");
        add(9, "Cena netto", false, true);
        add(10, "VAT %");
        add(11, "VAT zł", false, true);
        add(12, "Cena brutto", false, true);
        // The code follows the position in Months and not the month number: with March and May
        // chosen, March gets 201 and May 202.
        for (size_t m = 0; m < Months.size(); ++m)
            Columns.push_back({201 + int(m), QLocale(QLocale::Polish).standaloneMonthName(Months[m], QLocale::LongFormat),
                               false, false});
        break;
    case 14:
        // The address leads and is merged, so that neighbouring rows of one address, which the
        // query sorts together, read as one block.
        add(3, "Adres", true);
        add(1, "Nazwisko i imię");
        add(6, "Kod odpadu");
        add(18, "Nazwa odpadu");
        add(7, "Ilość w Mg", false, true);
        add(14, "Limity Mg");
        add(59, "Wykorzystany Mg");
        add(58, "Ponad limit Mg");
        break;
    default: // 15
        add(1, "Nazwisko i imię");
        add(3, "Adres", true);
        add(6, "Kod odpadu");
        add(18, "Nazwa odpadu");
        add(7, "Ilość w Mg", false, true);
        add(14, "Limity Mg", true);
        add(8, "Cena zł/Mg");
        add(9, "Cena netto", false, true);
        add(10, "VAT %");
        add(11, "VAT zł", false, true);
        add(12, "Cena brutto", false, true);
        add(57, "Płatność");
    }
}

// Gives one cell by column code, as a value or as a formula pointing at other cells of the same
// row. The item's Row must therefore be set before the call, or the formulas would point at the
// wrong row.
TWasteStatementCell TWasteStatementManager::ContractCellValue(int ColumnKind, const TWasteStatementItem &Item,
                                                             const std::vector<TWasteStatementColumn> &Columns) const
{
    const int kind = GetKind();
    // A closing row gets its label in the column just left of the mass: the address in kind 9, the
    // waste name in kinds 14 and 15. Its other cells stay empty here.
    if (Item.CustomerId < 0) {
        if (Item.IsTotal && ((ColumnKind == 3 && kind == 9) || (ColumnKind == 18 && (kind == 14 || kind == 15))))
            return Txt(QStringLiteral("Ogółem"));
        return {};
    }
    const QString row = QString::number(Item.Row);
    TMoneyColumns money{};
    const bool priced = MoneyColumnsOf(kind, money);
    // Joins a letter with the row number, for example "H" and row 4 into "H4".
    auto ref = [&](const char *letter) { return QLatin1String(letter) + row; };
    switch (ColumnKind) {
    case 0: return Num(TDecimal(Item.Number));
    case 1: return Txt(Item.CustomerName);
    case 2: return Txt(Item.Nip);
    case 3: return Txt(Item.Address);
    case 4: return Txt(Item.ContractNumber);
    case 5: return Txt(Item.Regon);
    case 6: return Txt(Item.WasteCode);
    case 7: return Num(Item.Mass);
    case 8: return Num(Item.UnitPrice);
    // The net is rounded to two places in the cell itself: 1.25 Mg at 350 gives 437.50.
    case 9: return priced ? Formula(QStringLiteral("=ROUND(%1*%2,2)").arg(ref(money.Mass), ref(money.Price))) : TWasteStatementCell();
    case 10: return Num(TDecimal(Item.VatRate));
    // The 0.01 turns the percentage into a fraction. VAT is taken from the net cell, which is
    // already rounded, so net 437.50 at 8 % gives 35.00 and the gross beside it comes to 472.50.
    case 11:
        if (!priced)
            return {};
        // Kind 15 writes the net first, the others the rate.
        return kind == 15 ? Formula(QStringLiteral("=ROUND(%1*0.01*%2,2)").arg(ref(money.Net), ref(money.VatRate)))
                          : Formula(QStringLiteral("=ROUND(%1*0.01*%2,2)").arg(ref(money.VatRate), ref(money.Net)));
    case 12: return priced ? Formula(QStringLiteral("=%1+%2").arg(ref(money.Net), ref(money.Vat))) : TWasteStatementCell();
    case 13: return Txt(Item.PaymentTermText());
    // The day summaries print the limit as a worded range. The other kinds need a plain number,
    // because the limit formulas of kind 14 calculate with this cell.
    case 14: return kind == 0 || kind == 1 ? Txt(Item.LimitText()) : Num(Item.Limit);
    case 15: return Txt(Item.ContractPeriodText());
    case 16: return Txt(Item.Remarks);
    case 18: return Txt(Item.WasteName);
    // The price tells the two parts apart, because the loader sets it to zero on the free one.
    case 57: return Txt(Item.UnitPrice.Sign() > 0 ? QStringLiteral("gotówka") : QStringLiteral("bezpłatnie"));
    // The mass within the limit, and over it (never below 0).
    case 58: return Item.Limit.Sign() > 0 ? Formula(QStringLiteral("=MAX(F%1-G%1,0)").arg(row)) : TWasteStatementCell();
    // F holds the mass and G the limit in kind 14. A mass of 1.2 with a limit of 1 shows 1 as used
    // and 0.2 over the limit; without a limit both cells stay empty.
    case 59: return Item.Limit.Sign() > 0 ? Formula(QStringLiteral("=MIN(F%1,G%1)").arg(row)) : TWasteStatementCell();
    case 95: return DayColumnsSum(Columns, row);
    default:
        // The size check leaves a cell empty when the item has no detail for that column. A month
        // without waste still prints its zero.
        if (ColumnKind >= 201 && ColumnKind - 201 < int(Item.Details.size()))
            return Num(Item.Details[size_t(ColumnKind - 201)].Value);
        if (ColumnKind >= 101 && ColumnKind < 201 && ColumnKind - 101 < int(Item.Details.size())) {
            const TDecimal &v = Item.Details[size_t(ColumnKind - 101)].Value;
            // A day without waste is left blank, unlike a month, so the days with deliveries stand
            // out.
            return v.IsZero() ? TWasteStatementCell() : Num(v);
        }
        return {};
    }
}

// Supplies the value by which neighbouring rows are grouped: the customer, the contract or the
// address, depending on kind and column. Rows with equal keys belong to one group.
bool TWasteStatementManager::ContractMergeKey(int ColumnKind, const TWasteStatementItem &Item,
                                              std::pair<int, QString> &Key) const
{
    const int kind = GetKind();
    // The line break keeps the number and the name apart; without it customer 1 named "2A" and
    // customer 12 named "A" would give the same key.
    const QString customer = QString::number(Item.CustomerId) + QLatin1Char('\n') + Item.CustomerName;
    switch (kind) {
    case 0:
    case 1:
        // The customer's own data takes 0 in place of the contract, so the group spans all of that
        // customer's contracts.
        if (ColumnKind == 0 || ColumnKind == 1 || ColumnKind == 2 || ColumnKind == 3 || ColumnKind == 5) {
            Key = {0, customer};
            return true;
        }
        // Payment term, limit, period and remarks belong to a contract, so a new contract number
        // starts a new group within the same customer.
        if (ColumnKind == 4 || (ColumnKind >= 13 && ColumnKind <= 16)) {
            Key = {Item.ContractId, customer};
            return true;
        }
        return false;
    case 14:
    case 15:
        if ((kind == 14 && (ColumnKind == 0 || ColumnKind == 3)) || (kind == 15 && (ColumnKind == 3 || ColumnKind == 14))) {
            // Closing rows get a line break as their key, so that a customer row with an empty
            // address does not join the total.
            Key = {0, Item.CustomerId < 0 ? QStringLiteral("\n") : Item.Address};
            return true;
        }
        return false;
    default: return false;
    }
}

bool TWasteStatementManager::ContractMoneyColumn(int Column) const
{
    // Kind 0: I:J and L:M; kind 1: J:K and M:N; kind 9: E:F and H:I.
    switch (GetKind()) {
    // Counting from A as 0, these are the price, net, VAT amount and gross. Index 10, column K, is
    // passed over because it holds the VAT rate, a percentage.
    case 0: return Column == 8 || Column == 9 || Column == 11 || Column == 12;
    // The same four columns as in kind 0, one further right because of the waste name column.
    case 1: return Column == 9 || Column == 10 || Column == 12 || Column == 13;
    // Kind 9 has fewer columns ahead of the price, so its four start at E; index 6, column G, is
    // the rate and is passed over.
    case 9: return Column == 4 || Column == 5 || Column == 7 || Column == 8;
    default: return false;
    }
}
