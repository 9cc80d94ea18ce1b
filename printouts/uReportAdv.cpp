/*
 * Fills the lists of choices for the advanced report and turns a set of chosen columns and
 * criteria into SQL, dataset rows and a page template. The Load methods of the dictionary each
 * clear and refill one list, taking names from the weighing options, the database or fixed
 * captions. BuildReportAdvSql gives the columns the aliases C1, C2 and so on, RunReportAdv uses
 * the same aliases as dataset fields, and ReportAdvTemplate prints them as [rows.C1], [rows.C2].
 * These three must therefore keep the same numbering, which follows the list of captions.
 */
#include "printouts/uReportAdv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "core/ModuleCommonDB.h"
#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "shell/vykWeightClasses.h"

// Replaces whatever List held; Caption travels as Name, and LoadFromSimpleList maps it back.
void TRepSelectedTableItemIds::SaveToSimpleList(QList<TSimpleItem> &List) const
{
    List.clear();
    for (const auto &i : Items) {
        TSimpleItem s;
        s.Id = i->Id;
        s.Code = i->Code;
        s.Name = i->Caption;
        List << s;
    }
}

void TRepSelectedTableItemIds::LoadFromSimpleList(const QList<TSimpleItem> &List)
{
    // Items owns its entries, so this destroys the old ones, and pointers to them taken earlier
    // are no longer valid.
    Items.clear();
    for (const TSimpleItem &s : List) {
        auto i = std::make_unique<TRepTableItemIds>();
        i->Id = s.Id;
        i->Code = s.Code;
        i->Caption = s.Name;
        Items.push_back(std::move(i));
    }
}

namespace {

std::unique_ptr<TRepTableItemIds> Item(int id, const QString &caption, const QString &code = QString())
{
    auto i = std::make_unique<TRepTableItemIds>();
    i->Id = id;
    i->Caption = caption;
    i->Code = code;
    return i;
}

} // namespace

void TReportAdvDictionary::LoadScales()
{
    // Emptied before the query, so a failed read leaves no scales from an earlier load.
    Scales.clear();
    TDbTransaction trans;
    InitTransaction(&trans);
    RunDbOperation(&trans, false, [&] {
        TDbQuery q;
        // COALESCE lets a scale with a null TYP_WAGI through the filter as type 0.
        PrepareQuery(&q, &trans,
                     QStringLiteral("select ID, NAZWA, TYP_WAGI from WAGI where COALESCE(TYP_WAGI, 0) in (0, 1, 2, 5) order by ID"));
        q.Open();
        while (!q.Eof()) {
            Scales.push_back({q.FieldByName(QStringLiteral("ID")).AsInteger(), q.FieldByName(QStringLiteral("NAZWA")).AsString(),
                              q.FieldByName(QStringLiteral("TYP_WAGI")).AsInteger()});
            q.Next();
        }
        return true;
    });
}

void TReportAdvDictionary::LoadSumFields()
{
    SumFields.clear();
    SumFields.push_back(Item(1, strtxtManagerReceipt_009));
}

void TReportAdvDictionary::LoadGroupFields()
{
    GroupFields1.clear();
    GroupFields2.clear();
    GroupFields3.clear();
    // The id is tied to the table's index and not to its place in the list: table 0 gets 2 and
    // table 10 gets 12, and an inactive table leaves a gap. Adding or disabling a table so does
    // not change the ids of the others. Id 1 is the customer table, which must exist, as it is
    // read without a null check.
    auto fill = [&](std::vector<std::unique_ptr<TRepTableItemIds>> &l) {
        l.push_back(Item(1, m_options->CustomerTable->Name));
        for (int i = 0; i < 11; ++i)
            if (m_options->DictionaryTables[size_t(i)] && m_options->DictionaryTables[size_t(i)]->Active)
                l.push_back(Item(i + 2, m_options->DictionaryTables[size_t(i)]->Name));
    };
    fill(GroupFields1);
    fill(GroupFields2);
    // Only the third list starts with these two extra entries. Grouping ids are a separate set
    // from column ids: 101 here is "WAŻENIA", while in LoadColumns it is the customer's name.
    GroupFields3.push_back(Item(0, QStringLiteral("- - -")));
    GroupFields3.push_back(Item(101, QStringLiteral("WAŻENIA")));
    fill(GroupFields3);
}

void TReportAdvDictionary::LoadColumns()
{
    Columns.clear();
    // A column with an expr supplies its own SQL, in which %s marks the place of the alias; one
    // without gets its SQL from RegisterExpr by id.
    auto col = [&](int id, const QString &caption, bool on, const QString &expr = QString()) {
        auto c = std::make_unique<TRepTableItemIdsExt>();
        c->Id = id;
        c->Caption = caption;
        c->DefaultOn = on;
        c->SelectExpr = expr;
        Columns.push_back(std::move(c));
    };
    col(1, QStringLiteral("Lp."), true,
        QStringLiteral("rdb$get_context('USER_TRANSACTION', 'row#') as %s, rdb$set_context('USER_TRANSACTION', 'row#', "
                       "coalesce(cast(rdb$get_context('USER_TRANSACTION', 'row#') as integer), 0) + 1)"));
    col(2, QStringLiteral("Nr ważenia"), true, QStringLiteral("w.nr_wazenia as %s"));
    col(3, QStringLiteral("Data ważenia 1"), true, QStringLiteral("w.data_wjazd as %s"));
    col(4, QStringLiteral("Data ważenia 2"), false, QStringLiteral("w.data_wyjazd as %s"));
    col(5, QStringLiteral("Data tarowania"), false, QStringLiteral("w.data_tarowania as %s"));
    col(6, QStringLiteral("Data ważenia 2/Tarowania"), true, QStringLiteral("coalesce(w.data_wyjazd, w.data_tarowania) as %s"));
    // Each row holds id, caption and "1" for a column that is on by default. The rows stand in the
    // order of the list, not of the ids, and the captions go through fromUtf8 because they hold
    // Polish letters.
    const char *rest[][3] = {{"7", "Nr rejestracyjny", "1"},  {"8", "Nr naczepy", "0"},      {"9", "Ważenie 1", "1"},
                             {"10", "Ważenie 2", "0"},        {"11", "Tara", "0"},           {"12", "Ważenie 2/Tara", "1"},
                             {"13", "Netto", "1"},            {"14", "Netto deklarowane", "0"},
                             {"15", "Netto-deklarowane (różnica)", "0"}, {"34", "Nr Alibi 1", "0"},
                             {"35", "Nr Alibi 2", "0"},       {"36", "Prędkośc 1", "0"},     {"37", "Prędkośc 2", "0"},
                             {"21", "Typ ważenia - kod", "1"}, {"22", "Typ ważenia - nazwa", "0"},
                             {"23", "Nazwa wagi 1", "0"},     {"24", "Nazwa wagi 2", "0"},   {"25", "Waż. ręczne", "0"},
                             {"26", "Waż. automatyczne", "0"}, {"27", "Operator 1", "0"},    {"28", "Operator 2", "0"}};
    for (const auto &r : rest)
        col(QString::fromLatin1(r[0]).toInt(), QString::fromUtf8(r[1]), r[2][0] == '1');
    const QString cust = m_options->CustomerTable->Name;
    col(100, QStringLiteral("KOD (%1)").arg(cust), false);
    col(101, cust, false);
    col(102, QStringLiteral("ADRES (%1)").arg(cust), false);
    for (int i = 0; i < 11; ++i)
        if (m_options->DictionaryTables[size_t(i)] && m_options->DictionaryTables[size_t(i)]->Active) {
            // Ten ids are set aside for each table, the first for its code and the next for its
            // name: table 0 has 110 and 111, table 10 has 210 and 211. The info fields below start
            // at 300, clear of this range.
            col(110 + 10 * i, QStringLiteral("KOD (%1)").arg(m_options->DictionaryTables[size_t(i)]->Name), false);
            col(111 + 10 * i, m_options->DictionaryTables[size_t(i)]->Name, false);
        }
    for (int j = 0; j < 8; ++j)
        if (m_options->InfoFields[size_t(j)] && m_options->InfoFields[size_t(j)]->Active)
            col(300 + j, m_options->InfoFields[size_t(j)]->Name, false);
    // BuildReportAdvSql skips this id, so it must stay 99 in both places.
    col(99, QStringLiteral("Ilość ważeń"), false);
}

void TReportAdvDictionary::LoadWeighingTypes()
{
    WeighingTypes.clear();
    QList<TItemIdAndName> types;
    // The list stays empty when the common module does not exist or the load fails. The type's
    // Description becomes the caption and its Name the code.
    if (ModuleCommonDB && ModuleCommonDB->LoadWeighingTypes(types))
        for (const TItemIdAndName &t : types)
            WeighingTypes.push_back(Item(t.Id, t.Description, t.Name));
}

void TReportAdvDictionary::LoadSortFields()
{
    SortFields.clear();
    // The numbers in the constants' names run against the ids: id 1 carries strtxtSort2 and id 2
    // carries strtxtSort1.
    SortFields.push_back(Item(1, strtxtSort2));
    SortFields.push_back(Item(2, strtxtSort1));
    for (int i = 0; i < 11; ++i)
        if (m_options->DictionaryTables[size_t(i)] && m_options->DictionaryTables[size_t(i)]->Active)
            SortFields.push_back(Item(111 + 10 * i, m_options->DictionaryTables[size_t(i)]->Name));
    for (int j = 0; j < 8; ++j)
        if (m_options->InfoFields[size_t(j)] && m_options->InfoFields[size_t(j)]->Active)
            SortFields.push_back(Item(300 + j, m_options->InfoFields[size_t(j)]->Name));
}

namespace {

// The register's own columns for the catalogue ids without an expression of their
// own; what the register does not keep yet comes back empty.
QString RegisterExpr(int id)
{
    switch (id) {
    case 7: return QStringLiteral("w.rejestracja_samochodu");
    case 8: return QStringLiteral("w.nr_naczepy");
    case 9: return QStringLiteral("w.ciezar_wjazd");
    case 10: return QStringLiteral("w.ciezar_wyjazd");
    case 11: return QStringLiteral("w.tara_samochodu");
    case 12: return QStringLiteral("coalesce(w.ciezar_wyjazd, w.tara_samochodu)");
    case 13: return QStringLiteral("w.netto");
    case 14: return QStringLiteral("w.masa_deklarowana");
    case 15: return QStringLiteral("(w.netto - w.masa_deklarowana)");
    case 34: return QStringLiteral("w.dsd_nbr_wjazd");
    case 35: return QStringLiteral("w.dsd_nbr_wyjazd");
    case 21: return QStringLiteral("t.nazwa");
    case 22: return QStringLiteral("t.opis");
    case 23: return QStringLiteral("g1.nazwa");
    case 24: return QStringLiteral("g2.nazwa");
    case 25: return QStringLiteral("w.wazenie_reczne");
    // An id without a case still yields a column, a null one, so the aliases and captions of the
    // columns around it stay in step.
    default: return QStringLiteral("cast(null as varchar(1))");
    }
}

} // namespace

// Returns SQL with named parameters that the caller must bind: DATA_OD, DATA_DO and one VEH_n for
// each entry added to params. Captions and params are optional and are appended to, not cleared.
QString BuildReportAdvSql(const std::vector<const TRepTableItemIdsExt *> &cols, const TReportAdvRun &run,
                          QStringList *captions, QStringList *params)
{
    QStringList select;
    int n = 0;
    for (const TRepTableItemIdsExt *c : cols) {
        // Skipped before n is raised, so the aliases have no gap: columns 2, 99 and 13 become C1
        // and C2 with two captions.
        if (c->Id == 99)
            continue; // the count is the number of rows
        ++n;
        const QString alias = QStringLiteral("C%1").arg(n);
        if (!c->SelectExpr.isEmpty())
            select << QString(c->SelectExpr).replace(QLatin1String("%s"), alias);
        else
            select << RegisterExpr(c->Id) + QStringLiteral(" as ") + alias;
        if (captions)
            *captions << c->Caption;
    }
    // With nothing to select, as when only column 99 is ticked, the id keeps the SQL valid. No
    // caption is added for it, so RunReportAdv reads no field but still adds one empty row for
    // each weighing.
    if (select.isEmpty())
        select << QStringLiteral("w.id as C1");
    // The left joins keep weighings that have no type or no second scale. A null usuniety counts
    // as not deleted, and BETWEEN includes both ends of the date range.
    QString sql = QStringLiteral("select ") + select.join(QStringLiteral(", ")) +
                  QStringLiteral(" from WAZENIA w left join TYPY_WAZEN t on t.id = w.typ_kwitu left join WAGI g1 on g1.id = "
                                 "w.nr_wagi left join WAGI g2 on g2.id = w.nr_wagi_wyjazd where (coalesce(w.usuniety, 0) = 0) "
                                 "and (w.data_wjazd between :DATA_OD and :DATA_DO)");
    // An id of 0 or less means no restriction, for the company as for the scale.
    if (run.CompanyId > 0)
        sql += QStringLiteral(" and (w.id_firma_licencja = %1)").arg(run.CompanyId);
    if (run.ScaleId > 0)
        sql += QStringLiteral(" and ((w.nr_wagi = %1) or (w.nr_wagi_wyjazd = %1))").arg(run.ScaleId);
    // An empty list means all weighing types, not none.
    if (!run.WeighingTypeIds.empty()) {
        QStringList ids;
        for (int id : run.WeighingTypeIds)
            ids << QString::number(id);
        sql += QStringLiteral(" and (w.typ_kwitu in (%1))").arg(ids.join(QLatin1Char(',')));
    }
    // The plates are typed text, so they are passed as parameters, while the numeric ids above go
    // straight into the SQL. "AB123, CD456;EF789" gives VEH_0 to VEH_2 joined with OR; a field
    // with only separators gives no condition.
    const QStringList plates = run.VehicleNumbers.split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts);
    if (!plates.isEmpty()) {
        QStringList parts;
        for (int i = 0; i < plates.size(); ++i) {
            parts << QStringLiteral("(w.rejestracja_samochodu = :VEH_%1)").arg(i);
            if (params)
                *params << plates[i];
        }
        sql += QStringLiteral(" and (") + parts.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    // Only SortId 2 puts the latest entry first; every other value sorts from the oldest.
    sql += run.SortId == 2 ? QStringLiteral(" order by w.data_wjazd desc") : QStringLiteral(" order by w.data_wjazd asc");
    return sql;
}

bool RunReportAdv(const std::vector<const TRepTableItemIdsExt *> &cols, const TReportAdvRun &run,
                  vykreport::TTableDataset &rows, QStringList &captions)
{
    // BuildReportAdvSql appends, so captions of an earlier run must go first. They are filled
    // before the query runs and so are there even if it fails.
    captions.clear();
    QStringList params;
    const QString sql = BuildReportAdvSql(cols, run, &captions, &params);
    TDbTransaction trans;
    InitTransaction(&trans);
    return RunDbOperation(&trans, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, &trans, sql);
        q.ParamByName(QStringLiteral("DATA_OD")).SetAsDateTime(run.From);
        q.ParamByName(QStringLiteral("DATA_DO")).SetAsDateTime(run.To);
        // The index must follow the order of params, since BuildReportAdvSql numbered the VEH_
        // names in that order.
        for (int i = 0; i < params.size(); ++i)
            q.ParamByName(QStringLiteral("VEH_%1").arg(i)).SetAsString(params[i]);
        q.Open();
        QStringList fields;
        // One field for each caption, not for each entry of cols, because column 99 has neither.
        // Values are then read by alias and not by position, since a column's own expression may
        // put more than one column into the select, as that of id 1 does.
        for (int i = 0; i < captions.size(); ++i)
            fields << QStringLiteral("C%1").arg(i + 1);
        rows.SetFields(fields);
        while (!q.Eof()) {
            QVariantList r;
            for (const QString &f : fields)
                r << q.FieldByName(f).AsVariant();
            rows.AddRow(r);
            q.Next();
        }
        return true;
    });
}

// Returns the report layout as JSON. The caller has to supply the data under the name "rows" with
// the fields C1 to Cn, as RunReportAdv fills them.
QByteArray ReportAdvTemplate(const QStringList &captions, const QString &title)
{
    const double width = 277;
    // At least 1, so that an empty caption list does not divide by zero. The columns share the
    // width equally: 10 captions get 27.7 each, and column i starts at i * w.
    const int n = std::max<int>(1, int(captions.size()));
    const double w = width / n;
    QJsonArray head, row;
    for (int i = 0; i < captions.size(); ++i) {
        head.append(QJsonObject{{"name", QStringLiteral("H%1").arg(i + 1)}, {"type", "text"}, {"x", i * w}, {"y", 0}, {"w", w},
                                {"h", 8}, {"text", captions[i]}, {"font", QJsonObject{{"size", 7}, {"bold", true}}}});
        // Header and data cells take the same x and w, which keeps each caption above its values;
        // i + 1 matches the aliases, which count from 1.
        row.append(QJsonObject{{"name", QStringLiteral("D%1").arg(i + 1)}, {"type", "text"}, {"x", i * w}, {"y", 0}, {"w", w},
                               {"h", 5}, {"text", QStringLiteral("[rows.C%1]").arg(i + 1)}, {"font", QJsonObject{{"size", 7}}}});
    }
    // The footer with the number of weighings is nested in the "Rows" band and takes its figure
    // from [LINE#], so it needs no column of the query.
    const QJsonObject page{
        {"name", "Page1"}, {"paper", 9}, {"orientation", "landscape"}, {"margins", QJsonArray{10, 10, 10, 10}},
        {"bands",
         QJsonArray{QJsonObject{{"name", "Title"}, {"kind", "title"}, {"height", 10},
                                {"items", QJsonArray{QJsonObject{{"name", "TitleText"}, {"type", "text"}, {"x", 0}, {"y", 0},
                                                                 {"w", width}, {"h", 8}, {"text", title},
                                                                 {"font", QJsonObject{{"size", 11}, {"bold", true}}}}}}},
                    QJsonObject{{"name", "Header"}, {"kind", "pageHeader"}, {"height", 9}, {"items", head}},
                    QJsonObject{{"name", "Rows"}, {"kind", "masterData"}, {"dataset", "rows"}, {"height", 5},
                                {"stretch", true}, {"items", row},
                                {"bands", QJsonArray{QJsonObject{{"name", "Footer"}, {"kind", "footer"}, {"height", 7},
                                                                 {"items", QJsonArray{QJsonObject{
                                                                               {"name", "Count"}, {"type", "text"}, {"x", 0},
                                                                               {"y", 1}, {"w", width}, {"h", 5},
                                                                               {"text", QStringLiteral("Ilość ważeń: [LINE#]")},
                                                                               {"font", QJsonObject{{"size", 8}}}}}}}}}},
                    QJsonObject{{"name", "PageFooter"}, {"kind", "pageFooter"}, {"height", 6},
                                {"items", QJsonArray{QJsonObject{{"name", "PageNo"}, {"type", "text"}, {"x", 0}, {"y", 0},
                                                                 {"w", width}, {"h", 5}, {"align", "right"},
                                                                 {"text", QStringLiteral("[PAGE#] / [TOTALPAGES#]")}}}}}}}};
    return QJsonDocument(QJsonObject{{"name", "report_adv"}, {"pages", QJsonArray{page}}}).toJson();
}
