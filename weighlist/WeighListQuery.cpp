#include "weighlist/WeighListQuery.h"

#include "core/vykDbUtils.h"

namespace {

struct TListColumn
{
    const char *Name;
    const char *Expression;
};

// The list's columns and where each comes from. Values this register does not keep
// (invoice items, stores, accounting ids, the highest masses of a pass) come back
// NULL with their type, so a grid bound to the full list always finds its field.
const TListColumn ListColumns[] = {
    {"id", "W.ID"},
    {"data_wjazd", "W.DATA_WJAZD"},
    {"data_wyjazd", "W.DATA_WYJAZD"},
    {"rodz_wazenia", "W.RODZ_WAZENIA"},
    {"dsd_nbr_wjazd", "W.DSD_NBR_WJAZD"},
    {"dsd_nbr_wyjazd", "W.DSD_NBR_WYJAZD"},
    {"rejestracja_samochodu", "W.REJESTRACJA_SAMOCHODU"},
    {"tara_samochodu", "W.TARA_SAMOCHODU"},
    {"ciezar_wjazd", "W.CIEZAR_WJAZD"},
    {"ciezar_wyjazd", "W.CIEZAR_WYJAZD"},
    {"netto", "W.NETTO"},
    {"usuniety", "COALESCE(W.USUNIETY, 0)"},
    {"operator_imie", "U1.IMIE"},
    {"operator_nazwisko", "U1.NAZWISKO"},
    {"operator_imie_wyjazd", "U2.IMIE"},
    {"operator_nazwisko_wyjazd", "U2.NAZWISKO"},
    {"automat", "COALESCE(W.AUTOMAT, 0)"},
    {"wazenie_glowne", "COALESCE(W.GLOWNE_WAZENIE, 0)"},
    {"id_wazenia_nad", "W.ID_WAZENIA_NAD"},
    {"wazenie_reczne", "COALESCE(W.WAZENIE_RECZNE, 0)"},
    {"masa_deklarowana", "W.MASA_DEKLAROWANA"},
    {"nr_wazenia", "W.NR_WAZENIA"},
    {"fv_id", "W.FV_ID"},
    {"fv_pozycje_id", "CAST(NULL AS INTEGER)"},
    {"fv_numer", "W.FV_NUMER"},
    {"kpo_id", "W.KPO_ID"},
    {"produkt", "W.WARTOSC1"},
    {"kpo_nr_karty", "W.KPO_NR_KARTY"},
    {"kod_produktu", "W.KOD1"},
    {"magazyn_status", "CAST(NULL AS SMALLINT)"},
    {"kod_produktu_parent", "CAST(NULL AS VARCHAR(50))"},
    {"typ_kwitu", "W.TYP_KWITU"},
    {"id_produktu", "W.ID_TAB_1"},
    {"id_klient", "W.ID_KLIENT"},
    {"nazwa_firmy", "W.NAZWA_FIRMY"},
    {"magazyn1", "CAST(NULL AS VARCHAR(255))"},
    {"magazyn2", "CAST(NULL AS VARCHAR(255))"},
    {"id_magazyn1", "W.ID_MAGAZYN1"},
    {"id_magazyn2", "W.ID_MAGAZYN2"},
    {"typ_kwitu_opis", "T.NAZWA"},
    {"zanieczyszczenie_proc_value", "W.ZANIECZYSZCZENIE_PROC_VALUE"},
    {"zanieczyszczenie_kg_value", "W.ZANIECZYSZCZENIE_KG_VALUE"},
    {"netto_bez_zanieczyszczen", "W.NETTO_BEZ_ZANIECZYSZCZEN"},
    {"masa_opakowan", "W.MASA_OPAKOWAN"},
    {"netto_bez_opakowan", "W.NETTO_BEZ_OPAKOWAN"},
    {"czy_wyslano", "COALESCE(W.CZY_WYSLANO, 0)"},
    {"czy_zaksiegowano", "COALESCE(W.CZY_ZAKSIEGOWANO, 0)"},
    {"axapta_id", "CAST(NULL AS VARCHAR(50))"},
    {"sklad_1", "W.SKLAD_1"},
    {"sklad_2", "W.SKLAD_2"},
    {"id_firma", "W.ID_FIRMA_LICENCJA"},
    {"wz_id", "Z.ID"},
    {"wz_nr", "Z.NR_WZ"},
    {"lacz_nr_wazenia", "L.NR_WAZENIA"},
    {"lacz_id_wazenia", "W.LACZ_ID_WAZENIA"},
    {"wag_nazwa", "CAST(NULL AS VARCHAR(100))"},
    {"nr_naczepy", "W.NR_NACZEPY"},
    {"ciezar_wjazd_max", "CAST(NULL AS DECIMAL(18, 2))"},
    {"ciezar_wyjazd_max", "CAST(NULL AS DECIMAL(18, 2))"},
    {"idx_wazenia_card", "W.IDX_WAZENIA_CARD"},
    {"klient_kod", "W.KOD_FIRMY"},
};

const char *const ListSource =
    " FROM WAZENIA W"
    " LEFT JOIN V_UZYTKOWNICY U1 ON U1.ID = W.ID_OPERATOR"
    " LEFT JOIN V_UZYTKOWNICY U2 ON U2.ID = W.ID_OPERATOR_WYJAZD"
    " LEFT JOIN TYPY_WAZEN T ON T.ID = W.TYP_KWITU"
    " LEFT JOIN WAZENIA L ON L.ID = W.LACZ_ID_WAZENIA"
    // A weighing has at most one live WZ document (the database keeps it so).
    " LEFT JOIN WZ Z ON Z.ID_WAZENIA = W.ID AND Z.USUNIETY = 0";

const TListColumn *findColumn(const QString &field)
{
    for (const TListColumn &c : ListColumns)
        if (field.compare(QLatin1String(c.Name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

TDbValue intValue(qint64 v)
{
    TDbValue r;
    r.SetAsInteger(v);
    return r;
}

TDbValue textValue(const QString &v)
{
    TDbValue r;
    r.SetAsString(v);
    return r;
}

TDbValue dateValue(TDateTime v)
{
    TDbValue r;
    r.SetAsDateTime(DelphiToQDateTime(v));
    return r;
}

// How the date range is written. Through the list's date index when the list walks
// that index (or the sum reads the range); as plain row tests when the list walks a
// customer's index instead: the engine's statistics of a register that grew since its
// indexes were built would otherwise have it read the whole date range into a bitmap
// and sort it (at 10^6 weighings, seconds instead of milliseconds).
enum class TDateForm { Indexed, RowTest };

// The conditions of a filter, each a fixed fragment with its parameters.
void addConditions(TWeighListStatement &s, int licenceId, const TWeighListFilter &f, TDateForm dates)
{
    auto add = [&s](const char *condition, std::initializer_list<QPair<QString, TDbValue>> params) {
        s.Sql = AddSqlCondition(s.Sql, QLatin1String(condition));
        s.Conditions << QLatin1String(condition);
        for (const auto &p : params)
            s.Params << p;
    };
    using P = QPair<QString, TDbValue>;
    // A weighing number names one weighing: the date range no longer applies.
    const QString number = f.WeighingNo.trimmed();
    if (number.isEmpty()) {
        const bool indexed = dates == TDateForm::Indexed;
        if (f.DateFrom > 0)
            add(indexed ? "W.DATA_WJAZD >= :DATA_IN" : "W.DATA_WJAZD + 0 >= :DATA_IN",
                {P("DATA_IN", dateValue(f.DateFrom))});
        if (f.DateTo > 0)
            add(indexed ? "W.DATA_WJAZD <= :DATA_OUT" : "W.DATA_WJAZD + 0 <= :DATA_OUT",
                {P("DATA_OUT", dateValue(f.DateTo))});
    } else if (number.contains(QLatin1Char('/'))) {
        add("W.NR_WAZENIA = :NR_WAZENIA_IN", {P("NR_WAZENIA_IN", textValue(number))});
    } else {
        add("W.NR_WAZENIA STARTING WITH :NR_WAZENIA_IN",
            {P("NR_WAZENIA_IN", textValue(number + QLatin1Char('/')))});
    }
    if (f.CustomerId > 0)
        add("W.ID_KLIENT = :ID_KLIENTA", {P("ID_KLIENTA", intValue(f.CustomerId))});
    if (f.ScaleNo > 0)
        add("W.NR_WAGI = :NR_WAGI", {P("NR_WAGI", intValue(f.ScaleNo))});
    // Type 0 (delivered) is a real type: -1 is every type, -2 a weighing with none.
    if (f.ReceiptType >= 0)
        add("W.TYP_KWITU = :TYP_KWITU_IN", {P("TYP_KWITU_IN", intValue(f.ReceiptType))});
    else if (f.ReceiptType == -2)
        add("(W.TYP_KWITU IS NULL) OR (W.TYP_KWITU < 0)", {});
    if (!f.VehicleText.trimmed().isEmpty())
        add("UPPER(W.REJESTRACJA_SAMOCHODU) STARTING WITH :POJAZD",
            {P("POJAZD", textValue(f.VehicleText.trimmed().toUpper()))});
    static const char *const tabConditions[11] = {
        "W.ID_TAB_1 = :ID_TAB_1", "W.ID_TAB_2 = :ID_TAB_2", "W.ID_TAB_3 = :ID_TAB_3",
        "W.ID_TAB_4 = :ID_TAB_4", "W.ID_TAB_5 = :ID_TAB_5", "W.ID_TAB_6 = :ID_TAB_6",
        "W.ID_TAB_7 = :ID_TAB_7", "W.ID_TAB_8 = :ID_TAB_8", "W.ID_TAB_9 = :ID_TAB_9",
        "W.ID_TAB_10 = :ID_TAB_10", "W.ID_TAB_11 = :ID_TAB_11"};
    for (int i = 0; i < 11; ++i)
        if (f.TabId[i] > 0)
            add(tabConditions[i], {P(QStringLiteral("ID_TAB_%1").arg(i + 1), intValue(f.TabId[i]))});
    static const char *const infoConditions[8] = {
        "W.WARTOSC_INFO1 CONTAINING :INFO1", "W.WARTOSC_INFO2 CONTAINING :INFO2",
        "W.WARTOSC_INFO3 CONTAINING :INFO3", "W.WARTOSC_INFO4 CONTAINING :INFO4",
        "W.WARTOSC_INFO5 CONTAINING :INFO5", "W.WARTOSC_INFO6 CONTAINING :INFO6",
        "W.WARTOSC_INFO7 CONTAINING :INFO7", "W.WARTOSC_INFO8 CONTAINING :INFO8"};
    for (int i = 0; i < 8; ++i)
        if (!f.Info[i].trimmed().isEmpty())
            add(infoConditions[i], {P(QStringLiteral("INFO%1").arg(i + 1), textValue(f.Info[i].trimmed()))});
    if (f.StoreId > 0)
        add("(W.ID_MAGAZYN1 = :ID_MAGAZYN_IN) OR (W.ID_MAGAZYN2 = :ID_MAGAZYN_IN)",
            {P("ID_MAGAZYN_IN", intValue(f.StoreId))});
    if (!f.KpoText.trimmed().isEmpty())
        add("W.KPO_NR_KARTY STARTING WITH :KPO_IN", {P("KPO_IN", textValue(f.KpoText.trimmed()))});
    if (!f.InvoiceText.trimmed().isEmpty())
        add("W.FV_NUMER STARTING WITH :FV_IN", {P("FV_IN", textValue(f.InvoiceText.trimmed()))});
    if (!f.TrailerText.trimmed().isEmpty())
        add("UPPER(W.NR_NACZEPY) STARTING WITH :NACZEPA", {P("NACZEPA", textValue(f.TrailerText.trimmed().toUpper()))});
    if (licenceId > 0)
        add("W.ID_FIRMA_LICENCJA = :ID_FIRMA_LICENCJA", {P("ID_FIRMA_LICENCJA", intValue(licenceId))});
    if (f.ScaleKind > 0)
        add("COALESCE(W.TYP_WAGI, 1) = :TYP_WAGI", {P("TYP_WAGI", intValue(f.ScaleKind))});
    if (!f.CompositionText.trimmed().isEmpty())
        add("(W.SKLAD_1 CONTAINING :SKLAD_IN) OR (W.SKLAD_2 CONTAINING :SKLAD_IN)",
            {P("SKLAD_IN", textValue(f.CompositionText.trimmed()))});
    if (f.ReceiptNo > 0)
        add("W.NR_PARAGONU = :NR_PARAGONU_IN", {P("NR_PARAGONU_IN", intValue(f.ReceiptNo))});
    if (f.UserRightsId > 0)
        add("(W.ID_OPERATOR = :ID_USER_AR) OR (W.ID_OPERATOR_WYJAZD = :ID_USER_AR)",
            {P("ID_USER_AR", intValue(f.UserRightsId))});
    // The conditions the list adds after the criteria, in this order.
    if (f.NoKpo)
        add("(W.KPO_ID IS NULL) OR (W.KPO_ID = 0)", {});
    if (f.NoInvoice)
        add("(W.FV_ID IS NULL) OR (W.FV_ID = 0)", {});
    if (!f.CardText.trimmed().isEmpty())
        add("W.IDX_WAZENIA_CARD = :CARD_IN", {P("CARD_IN", textValue(f.CardText.trimmed()))});
    if (f.NoOpenFirst)
        add("COALESCE(W.RODZ_WAZENIA, 0) <> 1", {});
    if (f.DeletedState == 1)
        add("COALESCE(W.USUNIETY, 0) = 0", {});
    else if (f.DeletedState == 2)
        add("W.USUNIETY = 1", {});
}

} // namespace

void TWeighListStatement::Bind(TDbDataSet *DataSet) const
{
    for (const auto &p : Params)
        DataSet->ParamByName(p.first) = p.second;
}

const QStringList &WeighListFields()
{
    static const QStringList fields = [] {
        QStringList l;
        for (const TListColumn &c : ListColumns)
            l << QLatin1String(c.Name);
        return l;
    }();
    return fields;
}

bool IsWeighListField(const QString &Field)
{
    return findColumn(Field) != nullptr;
}

TWeighListStatement BuildWeighListSelect(int LicenceId, const TWeighListFilter &Filter, const TWeighListOrder &Order)
{
    TWeighListStatement s;
    QStringList columns;
    for (const TListColumn &c : ListColumns)
        columns << QStringLiteral("%1 AS %2").arg(QLatin1String(c.Expression), QString::fromLatin1(c.Name).toUpper());
    s.Sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QLatin1String(ListSource);
    const TListColumn *sort = Order.Field.isEmpty() ? nullptr : findColumn(Order.Field);
    const bool byNumber = !Filter.WeighingNo.trimmed().isEmpty();
    const bool byCustomer = !sort && !byNumber && Filter.CustomerId > 0;
    addConditions(s, LicenceId, Filter, byCustomer ? TDateForm::RowTest : TDateForm::Indexed);
    if (sort) {
        // An operator's choice of column; the newest first among equal values.
        s.Sql += QStringLiteral(" ORDER BY %1 %2, W.ID DESC")
                     .arg(QLatin1String(sort->Expression), Order.Descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    } else if (byNumber) {
        // A number names a few weighings: found through the number's index and sorted,
        // rather than by walking the whole date index for them.
        s.Sql += QStringLiteral(" ORDER BY W.DATA_WJAZD + 0 DESC, W.ID DESC");
    } else if (byCustomer) {
        s.Sql += QStringLiteral(" ORDER BY W.ID_KLIENT DESC, W.DATA_WJAZD DESC, W.ID DESC");
    } else {
        s.Sql += QStringLiteral(" ORDER BY W.DATA_WJAZD DESC, W.ID DESC");
    }
    return s;
}

TWeighListStatement BuildWeighListSum(int LicenceId, const TWeighListFilter &Filter)
{
    TWeighListStatement s;
    s.Sql = QStringLiteral("SELECT SUM(W.NETTO_BEZ_ZANIECZYSZCZEN) AS NETTO FROM WAZENIA W");
    addConditions(s, LicenceId, Filter, TDateForm::Indexed);
    return s;
}
