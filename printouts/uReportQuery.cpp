/*
 * Turns the report wizard's selection into one select statement with its bound values, captions,
 * header texts and template name. Build first numbers the extra columns P1, P2 and so on, then
 * picks the select list for the report kind, joins the conditions through TSelect and appends the
 * group and order clauses. The lines for the other criteria are collected next to the conditions
 * they describe. SortChoices supplies the sort entries, and the chosen clause comes back to Build
 * in SortClause. No state is kept between calls: the result depends on the selection alone.
 */
#include "printouts/uReportQuery.h"

#include "core/vykConst.h"
#include "core/vykResources.h"

namespace {

// The station's default enterprise (id_lic_domyslna) takes the weighings stored before
// the station had one.
const QString From = QStringLiteral(" from PR_RAP_ALL_NEW(:data_od, :data_do, :id_lic, :id_user_ar, :id_lic_domyslna) ");

// Holds the statement while it grows. Text must already contain the select list and the from part
// before the first Condition call, and the group and order clauses are appended to Text directly
// once the last condition is in.
class TSelect
{
public:
    QString Text;
    bool HasWhere = false;
    // The condition joins with " where " first and " and " after; the builder knows
    // which, so no text search decides it.
    void Condition(const QString &c)
    {
        // The blanks around the keyword and after the condition let the next piece follow without
        // a separator of its own.
        Text += (HasWhere ? QStringLiteral(" and ") : QStringLiteral(" where ")) + c + QLatin1Char(' ');
        HasWhere = true;
    }
};

// The customer code wins over the name with address when both are chosen. Each variant yields a
// field called nazwa_klienta, so readers of the rows need not know which one was used.
QString CustomerExpr(const TReportSelection &s)
{
    if (s.CustomerCodeRight)
        return QStringLiteral("klient_kod as nazwa_klienta");
    if (s.Items.count(24))
        return QStringLiteral("TRIM(nazwa_klienta || ' ' || klient_adres || ' ' || klient_kod_pocztowy) AS nazwa_klienta");
    return QStringLiteral("nazwa_klienta");
}

// With item 22 the product code goes in front of the name; the field name stays NAZWA_PRODUKT
// either way.
QString ProductExpr(const TReportSelection &s)
{
    return s.Items.count(22) ? QStringLiteral("TRIM(KOD_PRODUKT || ' ' || NAZWA_PRODUKT) AS NAZWA_PRODUKT")
                             : QStringLiteral("NAZWA_PRODUKT");
}

QString Table1Name(const TReportSelection &s) { return s.TableNames[0]; }

} // namespace

// Ids 3 and 7 give "3, 7". An empty list gives an empty string, which would leave an invalid "in
// ()", so Build tests for empty lists before it adds such a condition.
QString TReportQueryBuilder::JoinIds(const std::vector<int> &ids, const QString &separator)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(separator);
}

TReportQuery TReportQueryBuilder::Build(const TReportSelection &s)
{
    TReportQuery q;
    // The factor is pasted into the select as text, not bound, so it has to be a plain SQL number
    // with a decimal point, like the default 1.
    const QString f = s.MassFactor;
    QString cols;
    int n = 0;
    // Number of the COUNT(*) column; 0 means there is none, which matches no column because
    // numbering starts at 1.
    int countColumn = 0;
    // Appends one numbered column and keeps its parallel records in step: the third call writes
    // "AS P3", the caption under FLD_P3, entry 2 of MassColumns and, for a mass, MemoP3. The
    // leading comma lets cols follow a fixed select list directly. The returned alias lets a
    // caller remember where a special column landed.
    auto add = [&](const QString &expr, const QString &caption, bool mass) {
        ++n;
        cols += QStringLiteral(",%1 AS P%2 ").arg(expr).arg(n);
        q.Captions.insert(QStringLiteral("FLD_P%1").arg(n), caption);
        q.MassColumns.push_back(mass);
        if (mass)
            q.MassMemos << QStringLiteral("MemoP%1").arg(n);
        return QStringLiteral("P%1").arg(n);
    };
    q.MassMemos << QStringLiteral("MemoP");
    const bool detailed = s.Kind == TReportKind::Detailed, summary = s.Kind == TReportKind::Summary;
    if (detailed || summary) {
        // The summary has no fixed customer or product field in its select list, so both become
        // numbered columns here. The detailed select names them itself.
        if (summary && s.CustomerColumn)
            add(s.CustomerCodeRight ? QStringLiteral("TRIM(klient_kod)")
                : s.Items.count(24) ? QStringLiteral("TRIM(nazwa_klienta || ' ' || klient_adres || ' ' || klient_kod_pocztowy)")
                                    : QStringLiteral("NAZWA_KLIENTA"),
                s.CustomerTableName, false);
        if (summary && s.Table1Column)
            add(s.Items.count(22) ? QStringLiteral("TRIM(KOD_PRODUKT || ' ' || NAZWA_PRODUKT)") : QStringLiteral("NAZWA_PRODUKT"),
                Table1Name(s), false);
        // Table i sits in slot i - 1 of the arrays; slot 0 is the product table, handled
        // separately.
        for (int i = 2; i <= 11; ++i)
            if (s.TableColumns.count(i))
                add(QStringLiteral("WARTOSC_TAB%1").arg(i), s.TableNames[size_t(i - 1)], false);
        for (int i = 1; i <= 8; ++i)
            if (s.InfoColumns.count(i))
                add(QStringLiteral("INFO_%1").arg(i), s.InfoNames[size_t(i - 1)], false);
        if (s.Items.count(9))
            add(QStringLiteral("OPERATOR"), strtxtHeaderOperator, false);
        // The alias is stored because the column's number depends on what was ticked before it;
        // the spreadsheet export finds the column to total by this alias.
        if (s.Items.count(11))
            q.DeclaredAlias = add(QStringLiteral("MASA_DEKLAROWANA*") + f, strtxtHEADER_MASS_DEKL, true);
        if (s.Items.count(17))
            q.NetMinusDeclaredAlias = add(QStringLiteral("(netto-MASA_DEKLAROWANA)*") + f, QStringLiteral("NETTO-DEKL."), true);
        if (s.Items.count(12))
            add(QStringLiteral("NAZWA_WAGI"), strtxtHeaderScaleName, false);
        // One item gives two columns here, so it counts twice towards the column limits below, and
        // it also adds a condition further down.
        if (s.Items.count(14)) {
            add(QStringLiteral("NR_WAZ_SPAR"), strtxtHeaderJoinWgtNbr, false);
            add(QStringLiteral("NETTO_WAZ_SPAR_ROZNICA*") + f, strtxtHeaderJoinWgtDiff, true);
        }
        // Must run before the add call, which raises n: with four columns so far the count becomes
        // P5.
        if (s.Items.count(20))
            countColumn = n + 1;
        if (s.Items.count(20))
            add(detailed ? QStringLiteral("1") : QStringLiteral("COUNT(*)"), strtxtHeaderWeighAmount, false);
        if (detailed && s.Items.count(1)) {
            add(QStringLiteral("W1*") + f, strtxtHEADER_WGT_1, true);
            add(QStringLiteral("W2*") + f, strtxtHEADER_WGT_2, true);
        }
    }
    // For the group kind n is still 0 here, so its fixed P1 and P2 are not part of ColumnCount.
    q.ColumnCount = n;
    // Column limits of the printed templates.
    if (s.ForPreview && detailed && n > 6) {
        // A refusal leaves Ok false and Sql empty, so callers have to check Ok first. Five tables
        // plus item 1 make seven columns and are refused in the preview; the second text is added
        // because item 1 alone takes two of them.
        q.Warning = strtxtTooManyAdditionalFields + (s.Items.count(1) ? strtxtTooManyAdditionalFields1 : QString());
        return q;
    }
    if (s.ForPreview && summary && n > 8) {
        q.Warning = FormatText(strtxtTooManyAdditionalFieldsSum, {8});
        return q;
    }
    TSelect sel;
    const QString netSum = QStringLiteral("sum(netto)*") + f + QStringLiteral(" as netto ");
    const int k = s.GroupTableIndex;
    const QString productExpr = ProductExpr(s);
    // Builds the middle of the group select. From table 2 on, the table's id and value take the
    // customer's field names and blanks fill the address fields, so the rows have the same fields
    // whatever they are grouped by. An index of 0 or 1 groups by customer. The counted tail ends
    // without a comma because the from part follows it; the other one ends with a comma since more
    // fields come after it.
    auto groupPart = [&](bool counted) {
        const QString tail = counted ? QStringLiteral("id_produkt, %1, COUNT(*) AS ilosc ").arg(productExpr)
                                     : QStringLiteral("id_produkt, %1, ").arg(productExpr);
        if (k >= 2)
            return QStringLiteral(", id_tab%1 as id_klient, wartosc_tab%1 as nazwa_klienta, ' ' as klient_adres, ' ' as "
                                  "klient_kod_pocztowy, ' ' as klient_nip, ")
                       .arg(k) +
                   tail;
        if (s.CustomerCodeRight)
            return QStringLiteral(", id_klient, klient_kod as nazwa_klienta, ' ' as klient_adres, ' ' as klient_kod_pocztowy, "
                                  "' ' as klient_nip, ") +
                   tail;
        return QStringLiteral(", id_klient, nazwa_klienta, klient_adres, klient_kod_pocztowy, klient_nip, ") + tail;
    };
    if (detailed) {
        // The three-argument form of arg fills all places in one pass, so inserted text is not
        // searched again for place markers.
        sel.Text = QStringLiteral("Select id, id_wazenia, rejestracja_samochodu, data_wazenia, data_wazenia2, %1, id_klient, "
                                  "%2, klient_adres, klient_kod_pocztowy, klient_nip, id_produkt, %3, typ_kwitu_txt, nr_Wagi, "
                                  "nr_wagi_wyjazd, PRZYJECIE_WYDANIE, data_usuniecia, wazenie_reczne, masa_deklarowana, "
                                  "nr_wazenia, typ_kwitu ")
                       .arg(QStringLiteral("netto*") + f + QStringLiteral(" as netto"), CustomerExpr(s), productExpr) +
                   cols + From;
    } else if (summary) {
        // With no numbered column this stays a plain total: one sum and no group clause.
        sel.Text = QStringLiteral("select ") + netSum + cols + From;
    } else if (s.GroupWithWeighings) {
        // The two weighings take the names P1 and P2 directly instead of going through add, so
        // their captions and memo names are entered by hand below.
        sel.Text = QStringLiteral("select netto*%1 as netto, W1*%1 AS P1, W2*%1 AS P2 ").arg(f) + groupPart(false) +
                   QStringLiteral("rejestracja_samochodu, data_wazenia, data_wazenia2, nr_wazenia, typ_kwitu_txt ") + From;
        if (s.ForPreview) {
            q.Captions.insert(QStringLiteral("FLD_P1"), strtxtHEADER_WGT_1);
            q.Captions.insert(QStringLiteral("FLD_P2"), strtxtHEADER_WGT_2);
        }
        q.MassMemos << QStringLiteral("MemoP1") << QStringLiteral("MemoP2");
    } else {
        sel.Text = QStringLiteral("select ") + netSum + groupPart(true).mid(0) + From;
    }
    // Conditions.
    if (s.Subject == TReportSubject::Vehicle) {
        // Finds the number alone or followed by " /" and more text: WX100 also matches "WX100 /T5"
        // but not "WX1001".
        sel.Condition(QStringLiteral("((REJESTRACJA_SAMOCHODU = :VEH_NR) or (REJESTRACJA_SAMOCHODU like :VEH_LIKE))"));
        q.Params.insert(QStringLiteral("VEH_NR"), s.VehicleNumber);
        q.Params.insert(QStringLiteral("VEH_LIKE"), s.VehicleNumber + QStringLiteral(" /%"));
    } else if (s.Subject == TReportSubject::Customers && !s.CustomerIds.empty()) {
        sel.Condition(QStringLiteral("(id_klient in (%1))").arg(JoinIds(s.CustomerIds)));
    }
    // A weighing counts for the scale if either of its two scale numbers matches; arg replaces
    // both %1 marks with the same id.
    if (s.ScaleId > 0)
        sel.Condition(QStringLiteral("((nr_wagi = %1) or (nr_wagi_wyjazd = %1))").arg(s.ScaleId));
    if (s.TableActive[0] && !s.TableItemIds[0].empty())
        sel.Condition(QStringLiteral("(id_produkt in (%1))").arg(JoinIds(s.TableItemIds[0])));
    // Lines for the header's other criteria. The product choice is not among them, as it has its
    // own text.
    QStringList other;
    for (int i = 2; i <= 11; ++i) {
        const auto &ids = s.TableItemIds[size_t(i - 1)];
        if (!s.TableActive[size_t(i - 1)] || ids.empty())
            continue;
        sel.Condition(QStringLiteral("(id_tab%1 in (%2))").arg(i).arg(JoinIds(ids)));
        // A single chosen item is named, several give only the general text; value(0) yields an
        // empty string if no name was supplied.
        other << s.TableNames[size_t(i - 1)] + QStringLiteral(": ") +
                     (ids.size() == 1 ? s.TableItemNames[size_t(i - 1)].value(0).trimmed() : strtxtSelectedItems);
    }
    // Every info field in use filters, the first one included.
    for (int i = 1; i <= 8; ++i) {
        // A field in use but left blank, or filled with spaces only, filters nothing.
        const QString v = s.InfoValues[size_t(i - 1)].trimmed();
        if (!s.InfoActive[size_t(i - 1)] || v.isEmpty())
            continue;
        const QString p = QStringLiteral("INFO_VAL_%1").arg(i);
        sel.Condition(QStringLiteral("(INFO_%1 = :%2)").arg(i).arg(p));
        q.Params.insert(p, v);
        other << s.InfoNames[size_t(i - 1)] + QStringLiteral(": ") + v;
    }
    if (s.Items.count(14)) {
        sel.Condition(QStringLiteral("(ID_WAZ_SPAR > 0)"));
        other << strtxtReportJoinWgt;
    }
    if (s.Items.count(21)) {
        sel.Condition(QStringLiteral("(SPAROWANE = 0)"));
        other << strtxtReportNoJoinWgt;
    }
    // Added without any test, so every statement has a where clause even if nothing else was
    // chosen.
    sel.Condition(QStringLiteral("(usuniety = 0)"));
    if (!s.WeighingTypeIds.empty())
        sel.Condition(QStringLiteral("(typ_kwitu in (%1))").arg(JoinIds(s.WeighingTypeIds, QStringLiteral(","))));
    // Tail.
    if (s.Kind == TReportKind::Group && !s.GroupWithWeighings) {
        // Needed because this select mixes plain fields with sum and COUNT. The group report with
        // single weighings has no aggregates and falls through all branches, so it gets neither a
        // group nor an order clause.
        sel.Text += QStringLiteral(" group by id_klient, nazwa_klienta, klient_adres, klient_kod_pocztowy, klient_nip, "
                                   "id_produkt, NAZWA_PRODUKT ");
    } else if (detailed) {
        if (!s.SortClause.isEmpty())
            sel.Text += QLatin1Char(' ') + s.SortClause;
    } else if (summary) {
        // Groups by every numbered column except the count, as an aggregate can't be grouped by.
        // With P3 as the count among four columns this gives "group by P1,P2,P4".
        QString groupBy;
        for (int c = 1; c <= n; ++c) {
            if (c == countColumn)
                continue; // the weighing count is no group
            groupBy += (groupBy.isEmpty() ? QStringLiteral(" group by P%1 ") : QStringLiteral(",P%1 ")).arg(c);
        }
        sel.Text += groupBy;
        if (!s.SortClause.isEmpty())
            sel.Text += QLatin1Char(' ') + s.SortClause;
    }
    q.Sql = sel.Text;
    // Descriptions.
    if (s.Subject == TReportSubject::AllCustomers)
        q.SubjectText = strtxtAllContractors;
    else if (s.Subject == TReportSubject::Vehicle)
        q.SubjectText = s.VehicleNumber;
    else if (s.CustomerIds.size() == 1) {
        // One customer is described by its memo lines, put on a single line with three blanks
        // after each.
        for (const QString &l : s.CustomerMemoLines)
            q.SubjectText += l + QStringLiteral("   ");
    } else {
        q.SubjectText = strtxtSelectedItems;
    }
    // ProductText stays empty when the product table is not in use.
    if (s.TableActive[0]) {
        const auto &ids = s.TableItemIds[0];
        if (ids.empty())
            q.ProductText = strtxtAllProducts;
        else if (ids.size() == 1)
            q.ProductText = (s.Items.count(22) ? s.TableItemCodes[0].value(0) + QLatin1Char(' ') : QString()) +
                            s.TableItemNames[0].value(0);
        else
            q.ProductText = strtxtSelectedItems;
        q.ProductText = q.ProductText.trimmed();
    }
    // The spreadsheet export splits this text at the same character, so the separator has to
    // change in both places.
    q.OtherCriteria = other.join(QLatin1Char('\r'));
    q.WeighingTypesText = s.WeighingTypeNames.isEmpty() ? strtxtAllReportWgtTypes : s.WeighingTypeNames.join(QStringLiteral(", "));
    // Template.
    const QString m = s.DotMatrix ? QStringLiteral("_mtrx") : QString();
    // The column count is part of the name: four columns in a detailed dot matrix report give
    // repdtl_4_mtrx. A template must exist for each count the limits above let through.
    if (s.Kind == TReportKind::Group)
        q.TemplateName = (s.GroupWithWeighings ? QStringLiteral("repgrp") : QStringLiteral("repgrp_sum")) + m;
    else if (detailed)
        q.TemplateName = QStringLiteral("repdtl_%1").arg(n) + m;
    else
        q.TemplateName = QStringLiteral("repsum_%1").arg(n) + m;
    q.Ok = true;
    return q;
}

// Fills two lists in parallel: the clause at an index belongs to the caption at that index, so
// entries must be added to both at once.
void TReportQueryBuilder::SortChoices(const TReportSelection &s, QStringList &captions, QStringList &clauses)
{
    captions.clear();
    clauses.clear();
    const QString c = Collation();
    auto add = [&](const QString &caption, const QString &clause) {
        captions << caption;
        // Text fields carry a %s mark that becomes the collation; the date clauses have none and
        // pass unchanged.
        clauses << (clause.contains(QLatin1String("%s")) ? QString(clause).replace(QLatin1String("%s"), c) : clause);
    };
    const QString product = s.Items.count(22) ? QStringLiteral("order by (TRIM(KOD_PRODUKT || ' ' || NAZWA_PRODUKT)) %s")
                                              : QStringLiteral("order by nazwa_produkt %s");
    if (s.Kind == TReportKind::Detailed) {
        add(strtxtSort1, QStringLiteral("order by data_wazenia desc"));
        add(strtxtSort2, QStringLiteral("order by data_wazenia asc"));
        add(s.CustomerTableName, QStringLiteral("order by nazwa_klienta %s"));
        add(s.TableNames[0], product);
        add(strtxtSort5, QStringLiteral("order by rejestracja_samochodu %s"));
        // A detailed report can be sorted by any table in use, even one that is not shown as a
        // column.
        for (int i = 2; i <= 11; ++i)
            if (s.TableActive[size_t(i - 1)])
                add(s.TableNames[size_t(i - 1)], QStringLiteral("order by WARTOSC_TAB%1 %s").arg(i));
        for (int i = 1; i <= 8; ++i)
            if (s.InfoActive[size_t(i - 1)])
                add(s.InfoNames[size_t(i - 1)], QStringLiteral("order by INFO_%1 %s").arg(i));
        return;
    }
    if (s.CustomerColumn)
        add(s.CustomerTableName, s.CustomerCodeRight ? QStringLiteral(" order by klient_kod %s")
                                 : s.Items.count(24)
                                     ? QStringLiteral(" order by (TRIM(nazwa_klienta || ' ' || klient_adres || ' ' || "
                                                      "klient_kod_pocztowy)) %s")
                                     : QStringLiteral(" order by nazwa_klienta %s"));
    if (s.Table1Column)
        add(s.TableNames[0], product);
    // Outside the detailed report only ticked columns are offered, since a summary row has no
    // single value for a field it is not grouped by.
    for (int i = 2; i <= 11; ++i)
        if (s.TableColumns.count(i))
            add(s.TableNames[size_t(i - 1)], QStringLiteral(" order by WARTOSC_TAB%1 %s").arg(i));
    for (int i = 1; i <= 8; ++i)
        if (s.InfoColumns.count(i))
            add(s.InfoNames[size_t(i - 1)], QStringLiteral(" order by INFO_%1 %s").arg(i));
}
