/*
 * Searches, saves, reads and deletes products, their recipe lines and their prices through stored
 * procedures of the database. The constructor builds four queries, each a field list paired with
 * its SQL, and the search methods then only fill parameters and run them. Product saving, deletion
 * and single-record reads share one transaction and three prepared procedures, while recipe reads,
 * norm values and price changes use short-lived local transactions. A save passes its recipe lines
 * and its log entry through the same transaction as the product. Station options decide the code
 * rules of a save and are handed on to the price list.
 */
#include "dictionaries/modTabOne.h"

#include <QCoreApplication>

#include "core/DecimalDb.h"
#include "core/ModuleCommonDB.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "dictionaries/modCustomer.h"
#include "shell/vykWeightClasses.h"

// The one shared module. EnsureModuleTabOne fills it and the destructor empties it, so code that
// runs before the first or after the second finds null.
TModuleTabOne *ModuleTabOne = nullptr;

// Creates the module on the first call and returns the same one afterwards. The application object
// becomes its owner, so it has to exist by then for the module to be freed with it. A later call
// with null options keeps the options already set, and one with new options replaces them.
TModuleTabOne *EnsureModuleTabOne(TWeightOpt *options)
{
    if (!ModuleTabOne)
        ModuleTabOne = new TModuleTabOne(QCoreApplication::instance(), options);
    else if (options)
        ModuleTabOne->SetOptions(options);
    return ModuleTabOne;
}

// The options pointer is held in two places, here and in the price list's source, and both have to
// change together. Otherwise saves would follow the new options while the price list still used
// the old ones.
void TModuleTabOne::SetOptions(TWeightOpt *options)
{
    m_options = options;
    // The source is null until the constructor has built the price list.
    if (PriceList.Source)
        PriceList.Source->Options = options;
}

namespace {

using D = TDictDisplay;

// Builds the select from the same field list that describes the grid, so a column added to the
// list is also fetched. Fields ID and KOD give "select ID, KOD", a line break and then the from
// clause.
QString SelectOf(const QVector<TDictField> &fields, const QString &from)
{
    QStringList names;
    // A gross price field is for display only and is no column of the procedure's result, so
    // naming it in the select would make the query fail.
    for (const TDictField &f : fields)
        if (f.Display != D::GrossPrice)
            names << f.Name;
    return QStringLiteral("select ") + names.join(QStringLiteral(", ")) + QLatin1Char('\n') + from;
}

// Fields shared by the product lists below. ID has no caption and is hidden, yet it is still
// selected because code needs it to identify the row.
const TDictField kId{QStringLiteral("ID"), QString(), false};
const TDictField kKod{QStringLiteral("KOD"), QStringLiteral("Kod")};
const TDictField kWartosc{QStringLiteral("WARTOSC"), QStringLiteral("Wartość")};

using vykdb::Int;
using vykdb::Real;
using vykdb::Text;

} // namespace

// Builds the queries first, then the transaction, then the procedures that are tied to it, and
// hides columns last, when the sources exist. All the objects get this module as their parent and
// are freed with it.
TModuleTabOne::TModuleTabOne(QObject *owner, TWeightOpt *options) : QObject(owner), m_options(options)
{
    // The main product list. Fields with an empty caption and false are fetched but not shown, so
    // other code can read them from the current row.
    const QVector<TDictField> tab = {
        kId, kKod, kWartosc,
        {QStringLiteral("NUMER_PRODUKTU"), QStringLiteral("Numer")},
        {QStringLiteral("ID_ODPADU"), QString(), false},
        {QStringLiteral("NIEBEZPIECZNY"), QString(), false},
        {QStringLiteral("CENA_JEDN"), QStringLiteral("Cena")},
        {QStringLiteral("STAWKA_VAT"), QStringLiteral("Stawka VAT"), true, D::VatText},
        {QStringLiteral("ID_FROM_ERP"), QString(), false, D::Star},
        {QStringLiteral("PKWIU"), QStringLiteral("PKWiU")},
        {QStringLiteral("RABAT"), QString(), false},
        {QStringLiteral("WARTOSC_DLA_FV"), QString(), false},
        {QStringLiteral("ZANIECZYSZCZENIE_KG"), QString(), false},
        {QStringLiteral("ZANIECZYSZCZENIE_PROC"), QString(), false},
        {QStringLiteral("VAT_TYP"), QString(), false},
        {QStringLiteral("ODWR_OBCIAZ"), QString(), false},
        {QStringLiteral("OZNACZENIE"), QStringLiteral("Oznaczenie"), false},
        {QStringLiteral("GESTOSC"), QStringLiteral("Gęstość"), true, D::Density},
    };
    Tab = MakeDictQuery(this,
                        SelectOf(tab, QStringLiteral("from PR_TAB1_SZUKAJ(:TEKST, :NR_REJ, :ID_MAGAZYN, :ID_KLIENT, :ID_TAB_4, "
                                                     ":DATA_START, :DATA_STOP, :SZUKAJ, :KLIENT_IDS, :TYP_IN);")),
                        tab);
    // The shorter list for picking a product. Its SQL fixes store, dates, search mode and customer
    // list as constants, which leaves four parameters for SearchCmbGrid to fill.
    const QVector<TDictField> cmb = {
        {QStringLiteral("ID"), QString(), false}, kKod, kWartosc,
        {QStringLiteral("ID_ODPADU"), QString(), false},
        {QStringLiteral("NUMER_PRODUKTU"), QStringLiteral("Numer")},
        {QStringLiteral("CENA_JEDN"), QStringLiteral("Cena")},
        {QStringLiteral("STAWKA_VAT"), QStringLiteral("VAT [%]"), true, D::VatText},
        {QStringLiteral("ID_FROM_ERP"), QString(), false, D::Star},
        {QStringLiteral("ZANIECZYSZCZENIE_KG"), QString(), false},
        {QStringLiteral("ZANIECZYSZCZENIE_PROC"), QString(), false},
        {QStringLiteral("VAT_TYP"), QString(), false},
        {QStringLiteral("ODWR_OBCIAZ"), QString(), false},
        {QStringLiteral("GESTOSC"), QStringLiteral("Gęstość"), true, D::Density},
    };
    CmbGrid = MakeDictQuery(
        this, SelectOf(cmb, QStringLiteral("from PR_TAB1_SZUKAJ(:TEKST, :NR_REJ, 0, :ID_KLIENT, :ID_TAB_4, NULL, NULL, 0, '');")),
        cmb);
    // A plain list in which each column has a caption and is visible, ID included. Only the text
    // and the plate are parameters here.
    const QVector<TDictField> simple = {
        {QStringLiteral("ID"), QStringLiteral("ID")}, kKod, kWartosc,
        {QStringLiteral("ID_ODPADU"), QStringLiteral("ID_ODPADU")},
        {QStringLiteral("NIEBEZPIECZNY"), QStringLiteral("Niebezpieczny")},
        {QStringLiteral("CENA_JEDN"), QStringLiteral("Cena")},
        {QStringLiteral("STAWKA_VAT"), QStringLiteral("VAT")},
        {QStringLiteral("ID_FROM_ERP"), QStringLiteral("ID_FROM_ERP")},
        {QStringLiteral("PKWIU"), QStringLiteral("PKWiU")},
        {QStringLiteral("RABAT"), QStringLiteral("Rabat")},
        {QStringLiteral("WARTOSC_DLA_FV"), QStringLiteral("WARTOSC_DLA_FV")},
        {QStringLiteral("ZANIECZYSZCZENIE_KG"), QStringLiteral("Zanieczyszczenie [kg]")},
        {QStringLiteral("ZANIECZYSZCZENIE_PROC"), QStringLiteral("Zanieczyszczenie [%]")},
        {QStringLiteral("VAT_TYP"), QStringLiteral("VAT_TYP")},
        {QStringLiteral("ODWR_OBCIAZ"), QStringLiteral("Odwr. obc.")},
    };
    ProdSimple = MakeDictQuery(
        this, SelectOf(simple, QStringLiteral("from PR_TAB1_SZUKAJ(:TEKST, :NR_REJ, 0, 0, 0,   NULL, NULL, 0, '''')")),
        simple);
    // The price list has one field more than its select has columns: CENA_BRUTTO is worked out for
    // display. The SQL is written by hand for that reason among others, so a new column has to be
    // added both here and in the select below.
    const QVector<TDictField> prices = {
        {QStringLiteral("ID"), QString(), false},
        {QStringLiteral("CENA_JEDN"), QStringLiteral("Cena"), true, D::UnitPrice},
        {QStringLiteral("ID_TAB_1"), QString(), false},
        {QStringLiteral("STAWKA_VAT"), QStringLiteral("VAT [%]"), true, D::VatText},
        {QStringLiteral("OPIS"), QStringLiteral("Opis")},
        {QStringLiteral("LIMIT_OD"), QStringLiteral("Limit od"), true, D::Mass},
        {QStringLiteral("LIMIT_DO"), QStringLiteral("Limit do"), true, D::Mass},
        {QStringLiteral("CENA_BRUTTO"), QStringLiteral("Cena brutto"), true, D::GrossPrice},
        {QStringLiteral("ID_TYP_WAZENIA"), QString(), false},
        {QStringLiteral("NAZWA_KWITU"), QStringLiteral("Typ")},
        {QStringLiteral("ID_MAGAZYN"), QString(), false},
        {QStringLiteral("ID_WALUTA"), QString(), false},
        {QStringLiteral("VAT_TYP"), QString(), false},
        {QStringLiteral("ODWR_OBCIAZ"), QString(), false},
    };
    PriceList = MakeDictQuery(this,
                              QStringLiteral("select id, id_tab_1, cena_jedn, stawka_vat, limit_od, limit_do, opis,\n"
                                             "id_typ_wazenia, nazwa_kwitu, id_magazyn, id_waluta, vat_typ, odwr_obciaz\n"
                                             "from PR_TAB_1_CENA_SELECT(:wszystkie_ceny, :ID_TAB_1_IN, :ID_WALUTA_IN)"),
                              prices);
    PriceList.Source->Options = options;

    TransOperation = new TDbTransaction(this);
    InitTransaction(TransOperation);
    // Ties a procedure to TransOperation and its connection. The connection is taken from the
    // transaction, so InitTransaction has to run before this is called.
    auto proc = [this](const char *name) {
        auto *p = new TDbStoredProc(this);
        p->SetConnection(TransOperation->Connection());
        p->SetTransaction(TransOperation);
        p->SetStoredProcName(QLatin1String(name));
        return p;
    };
    ProcAddNew = proc("PR_TAB1_ADD_NEW_REC");
    ProcDel = proc("PR_USUN_Z_TAB_ONE");
    ProcGetValueByID = proc("PR_POBIERZ_WARTOSC_TAB1");
    HidePriceColumns();
}

// Clears the global pointer only when it points to this object, so destroying another instance
// leaves the shared module reachable.
TModuleTabOne::~TModuleTabOne()
{
    if (ModuleTabOne == this)
        ModuleTabOne = nullptr;
}

// Hides price, VAT and product number in the main and the picking list. The columns are still
// selected, so their values can be read from the row and shown again by making the field visible.
// The simple list and the price list are not touched.
void TModuleTabOne::HidePriceColumns()
{
    for (TDictDataSource *s : {Tab.Source, CmbGrid.Source}) {
        s->SetFieldVisible(QStringLiteral("CENA_JEDN"), false);
        s->SetFieldVisible(QStringLiteral("STAWKA_VAT"), false);
        s->SetFieldVisible(QStringLiteral("NUMER_PRODUKTU"), false);
    }
    // Kept outside the loop because the picking list has no PKWIU field.
    Tab.Source->SetFieldVisible(QStringLiteral("PKWIU"), false);
}

// Runs the main product search. Filter may be null. Customer and tab-four record are taken from
// any filter given, the other limits only from an active one.
void TModuleTabOne::SearchTab(const QString &Text, const QString &OrderBy, const TElemFilterItem *Filter)
{
    const bool active = Filter && Filter->IsActive;
    // The list's transaction stays as it is for the search that follows.
    if (RunDbOperationInCallersTransaction(Tab.Trans, false, [&] {
            if (Tab.Query->Active())
                Tab.Query->Close();
            return true;
        }).Failed)
        return;
    // The order is applied to the query after it was closed above and before RunSearch opens it
    // again. If closing fails, the method returns early and the SQL keeps its former order.
    TModuleCustomer::ApplyOrderBy(Tab.Query, OrderBy);
    RunSearch(Tab, [&](TDbQuery &q) {
        auto P = [&q](const char *n) -> TDbParam & { return q.ParamByName(QLatin1String(n)); };
        P("TEKST").SetAsString(Text);
        P("NR_REJ").SetAsString(QString());
        P("ID_KLIENT").SetAsInteger(Filter ? Filter->CustomerId : 0);
        P("ID_TAB_4").SetAsInteger(Filter ? Filter->TabFourId : 0);
        // Both branches set the same parameters, so no store, date or customer list from an
        // earlier filtered search stays in the query.
        if (active) {
            P("ID_MAGAZYN").SetAsInteger(Filter->StoreId);
            P("KLIENT_IDS").SetAsString(Filter->GetCustomerIdsText());
            P("SZUKAJ").SetAsInteger(Filter->SearchMode);
            P("TYP_IN").SetAsInteger(Filter->ItemType);
            SetParamDelphiDateTime(P("DATA_START"), Filter->DateFrom);
            SetParamDelphiDateTime(P("DATA_STOP"), Filter->DateTo);
        } else {
            P("ID_MAGAZYN").SetAsInteger(0);
            // No date limit is sent as null, not as a zero date, which would be a real day.
            P("DATA_START").Clear();
            P("DATA_STOP").Clear();
            P("KLIENT_IDS").SetAsString(QString());
            P("SZUKAJ").SetAsInteger(0);
            // Comes after the assignment above and overrides it: an inactive filter with
            // CustomerId 5 searches with customer 0, while its TabFourId is still passed on.
            P("ID_KLIENT").SetAsInteger(0);
            P("TYP_IN").SetAsInteger(-1);
        }
    });
}

// Fills each parameter the picking query has; the rest of the procedure's arguments are constants
// in its SQL.
void TModuleTabOne::SearchCmbGrid(int CustomerId, int TabFourId, const QString &Text, const QString &Plate)
{
    RunSearch(CmbGrid, [&](TDbQuery &q) {
        q.ParamByName(QStringLiteral("TEKST")).SetAsString(Text);
        q.ParamByName(QStringLiteral("NR_REJ")).SetAsString(Plate);
        q.ParamByName(QStringLiteral("ID_KLIENT")).SetAsInteger(CustomerId);
        q.ParamByName(QStringLiteral("ID_TAB_4")).SetAsInteger(TabFourId);
    });
}

// The plate is sent as an empty text because the SQL has a parameter for it that this search does
// not offer to its caller.
void TModuleTabOne::SearchSimple(const QString &Text)
{
    RunSearch(ProdSimple, [&](TDbQuery &q) {
        q.ParamByName(QStringLiteral("TEKST")).SetAsString(Text);
        q.ParamByName(QStringLiteral("NR_REJ")).SetAsString(QString());
    });
}

void TModuleTabOne::CloseSimpleSearch()
{
    CloseSearch(ProdSimple);
}

// Adds a product (Id 0) or changes one, and returns the id given by the procedure, -2 for a
// missing code or 0 after a database error. WasteId is changed only when the database work
// succeeded. Lines may be null, and then the recipe is left alone.
int TModuleTabOne::SaveProduct(const TProductSave &s, TRecipeLines *Lines, int &WasteId)
{
    // Checked before the database is touched. A code of spaces only counts as empty: "   " is
    // trimmed to nothing and gives -2. Without options no code is required.
    if (m_options && m_options->ElemOnlyWithCode && s.Code.trimmed().isEmpty())
        return -2;
    // The new waste id is collected in a local copy, so a failure after the procedure has run
    // cannot leave the caller with an id that was rolled back.
    int waste = WasteId;
    // The outcome object is kept, not just its value, because Failed tells a database error apart
    // from a result that the procedure itself returned.
    const TDbOutcome<int> saved = RunDbOperation(TransOperation, 0, [&] {
        TDbStoredProc *p = ProcAddNew;
        auto P = [p](const char *n) -> TDbParam & { return p->ParamByName(QLatin1String(n)); };
        P("VAT_PROCENT").SetAsInteger(s.VatRate);
        SetParamDecimal(P("CENA_JEDN"), s.UnitPrice, 5);
        SetParamText(P("KOD"), s.Code, 50);
        SetParamText(P("WARTOSC"), s.Name, 255);
        SetParamText(P("NUMER"), s.Number, 25);
        // The duplicate test is left to the procedure; this flag only tells it whether to make
        // one. Without options it is off.
        P("UNIQ_KOD").SetAsInteger(m_options && m_options->ElemUniqueCode ? 1 : 0);
        P("ID").SetAsInteger(s.Id);
        SetParamText(P("PKWIU"), s.Pkwiu, 255);
        SetParamText(P("WARTOSC_DLA_FV"), s.InvoiceName, 255);
        SetParamDecimal(P("MASA_1_SZTUKI"), s.PieceMass, 2);
        SetParamText(P("OPIS_DLA_FV"), s.InvoiceDescription, 255);
        SetParamFlag(P("CZY_ODPAD"), s.IsWaste);
        SetParamDecimal(P("ZANIECZYSZCZENIE_KG"), s.DirtKg, 2);
        SetParamDecimal(P("ZANIECZYSZCZENIE_PROC"), s.DirtPercent, 2);
        P("VAT_TYP").SetAsInteger(s.VatType);
        SetParamFlag(P("ODWR_OBCIAZ"), s.ReverseCharge);
        P("TYP").SetAsInteger(s.ProductType);
        SetParamText(P("OPIS"), s.Description, 255);
        SetParamText(P("OZNACZENIE"), s.Marking, 255);
        SetParamText(P("NR_NORMY"), s.NormNumber, 100);
        SetParamText(P("NR_JEDN_CERT"), s.CertBodyNumber, 100);
        SetParamText(P("NR_CERTYFIKATU"), s.CertificateNumber, 100);
        SetParamDelphiDateTime(P("DATA_RECEPTURY"), s.RecipeDate);
        SetParamIdOrNull(P("TYP_OPERACJI"), s.OperationType);
        SetParamDecimal(P("GESTOSC"), s.Density, 5);
        // FindParam gives null where ParamByName expects the parameter to exist, so the save also
        // works with a procedure that takes no user.
        if (TDbParam *u = p->FindParam(QStringLiteral("ID_USER")))
            u->SetAsInteger(CurrentUserOrDefault().Id);
        p->ExecProc();
        // The procedure's answers are read before its recipe and log work follows. A result of 0
        // or less means there is no product to attach either to, so both steps are skipped and the
        // result goes back to the caller as it is.
        const int result = Int(P("ID_ELEM"));
        waste = Int(P("ID_ODPAD"));
        if (result > 0 && Lines) {
            if (s.ProductType == 0)
                for (TRecipeLine &l : *Lines)
                    l.Deleted = true;
            SaveRecipeLines(result, *Lines, TransOperation);
        }
        // Only changes are logged, not additions, which arrive with Id 0. The entry goes through
        // TransOperation, so it is not kept when the save is rolled back.
        if (result > 0 && s.Id > 0 && ModuleLogs) {
            const QString table = m_options && m_options->DictionaryTables[0] ? m_options->DictionaryTables[0]->Name
                                                                               : QString();
            // Id 12, code A1 and name Sand give "[12] A1 Sand". Code and name are filled in by one
            // arg call, so a code that contains "%3" is not replaced by the name.
            ModuleLogs->AddLog(0, 10, 1, strtxtLogInfo_DictEdit + QLatin1Char(' ') + table,
                               QStringLiteral("[%1] %2 %3").arg(s.Id).arg(s.Code, s.Name), false, TransOperation);
        }
        return result;
    });
    if (saved.Failed)
        return 0;
    WasteId = waste;
    return saved.Value;
}

// Sends each line to the procedure inside the caller's transaction. It starts that transaction
// when needed but does not commit it: the caller has to, or the lines are lost.
bool TModuleTabOne::SaveRecipeLines(int ProductId, const TRecipeLines &Lines, TDbTransaction *Transaction)
{
    if (!Transaction->Active())
        Transaction->StartTransaction();
    TDbStoredProc proc;
    PrepareStoredProc(&proc, Transaction, QStringLiteral("PR_TAB_1_RECEPTURA_INSERT"));
    for (const TRecipeLine &l : Lines) {
        // A line added and removed before it was ever saved has no row to delete.
        if (l.Deleted && l.LineId == 0)
            continue;
        // LineId is the recipe row and Id the component product. Swapping them would change the
        // wrong row, since both are plain integers.
        proc.ParamByName(QStringLiteral("ID")).SetAsInteger(l.LineId);
        proc.ParamByName(QStringLiteral("ID_TAB_1_MAIN")).SetAsInteger(ProductId);
        proc.ParamByName(QStringLiteral("ID_TAB_1_RECEPT")).SetAsInteger(l.Id);
        SetParamDecimal(proc.ParamByName(QStringLiteral("WARTOSC_PROC")), l.Percent, 4);
        proc.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(CurrentUserOrDefault().Id);
        proc.ParamByName(QStringLiteral("USUNIETY")).SetAsInteger(l.Deleted ? 1 : 0);
        proc.ExecProc();
    }
    return true;
}

// Returns true only when the procedure ran and refused nothing. WYNIK 0 gives true and commits,
// WYNIK 2 gives false and rolls back.
bool TModuleTabOne::DeleteProduct(int Id)
{
    // A product still referred to is not deleted: WYNIK > 0 rolls back.
    return RunDbOperationCommitIf(TransOperation, false, [](bool done) { return done; }, [&] {
        ProcDel->ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        ProcDel->ParamByName(QStringLiteral("ID_USER")).SetAsInteger(CurrentUserOrDefault().Id);
        ProcDel->ExecProc();
        return Int(ProcDel->ParamByName(QStringLiteral("WYNIK"))) <= 0;
    });
}

// Reads one product into Item. The item is cleared first, so after a database error the caller
// gets an empty item and not the product read before.
void TModuleTabOne::GetProduct(int Id, TItemPrice &Item)
{
    Item.Clear();
    RunDbOperation(TransOperation, 0, [&] {
        TDbStoredProc *p = ProcGetValueByID;
        p->ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        p->ExecProc();
        // The procedure returns the record in its output parameters, not as rows, so values are
        // read by parameter name. They are copied out before the operation ends, as
        // GetCodeAndValue runs the same procedure object.
        auto F = [p](const char *n) -> const TDbValue & { return p->ParamByName(QLatin1String(n)); };
        Item.Name = Text(F("WARTOSC"));
        Item.UnitPrice = DecimalFromDb(F("CENA_JEDN"));
        Item.VatRate = Int(F("STAWKA_VAT"));
        Item.VatType = Int(F("VAT_TYP"));
        Item.ReverseCharge = Int(F("ODWR_OBCIAZ")) > 0;
        Item.InvoiceName = Text(F("WARTOSC_DLA_FV"));
        Item.InvoiceDescription = Text(F("OPIS_DLA_FV"));
        Item.WasteId = Int(F("ID_ODPADU"));
        Item.Code = Text(F("KOD"));
        Item.ProductNumber = Text(F("NUMER_PRODUKTU"));
        Item.Pkwiu = Text(F("PKWIU"));
        Item.PieceMass = vykdb::Dec(F("MASA_1_SZTUKI"));
        Item.DirtKg = vykdb::Dec(F("ZANIECZYSZCZENIE_KG"));
        Item.DirtPercent = vykdb::Dec(F("ZANIECZYSZCZENIE_PROC"));
        Item.ProductType = Int(F("TYP"));
        Item.OperationType = Int(F("TYP_OPERACJI"));
        Item.Description = Text(F("OPIS"));
        Item.Marking = Text(F("OZNACZENIE"));
        Item.CertBodyNumber = Text(F("NR_JEDN_CERT"));
        Item.CertificateNumber = Text(F("NR_CERTYFIKATU"));
        Item.NormNumber = Text(F("NR_NORMY"));
        // A recipe without a date becomes 0, which stands for no date; the null has to be tested
        // before the conversion.
        Item.RecipeDate = F("DATA_RECEPTURY").IsNull() ? 0 : QDateTimeToDelphi(F("DATA_RECEPTURY").AsDateTime());
        Item.Density = vykdb::Dec(F("GESTOSC"));
        return 1;
    });
}

// A lighter read than GetProduct, through the same procedure. After a database error before the
// values are read, Name is empty and Code still holds what the caller passed in.
void TModuleTabOne::GetCodeAndValue(int Id, QString &Code, QString &Name)
{
    Name.clear();
    RunDbOperation(TransOperation, 0, [&] {
        ProcGetValueByID->ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        ProcGetValueByID->ExecProc();
        Name = Text(ProcGetValueByID->ParamByName(QStringLiteral("WARTOSC")));
        Code = Text(ProcGetValueByID->ParamByName(QStringLiteral("KOD")));
        return 1;
    });
}

// Fills Lines with the stored recipe, or leaves it empty for Id 0, a product not saved yet. The
// result can go back to SaveProduct as it is, because LineId keeps the link to each stored row.
void TModuleTabOne::GetRecipeLines(int Id, TRecipeLines &Lines)
{
    Lines.clear();
    if (Id == 0)
        return;
    // A local transaction leaves TransOperation alone. It is declared before the query, so the
    // query is destroyed first and never outlives the transaction it uses.
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbQuery q;
    RunDbOperation(&trans, 0, [&] {
        PrepareQuery(&q, &trans, QStringLiteral("select * from PR_TAB_1_RECEPTURA_SELECT(:ID_IN, :ID_TAB_1_MAIN_IN)"));
        // The row id is 0 because the lines are selected by their main product.
        q.ParamByName(QStringLiteral("ID_IN")).SetAsInteger(0);
        q.ParamByName(QStringLiteral("ID_TAB_1_MAIN_IN")).SetAsInteger(Id);
        q.Open();
        while (!q.Eof()) {
            TRecipeLine l;
            // The component is the line's own product, not the product the recipe belongs to.
            l.Id = Int(q.FieldByName(QStringLiteral("ID_TAB_1_RECEPT")));
            l.LineId = Int(q.FieldByName(QStringLiteral("ID")));
            l.Code = Text(q.FieldByName(QStringLiteral("RECEPT_KOD")));
            l.Name = Text(q.FieldByName(QStringLiteral("RECEPT_WARTOSC")));
            l.Percent = DecimalFromDb(q.FieldByName(QStringLiteral("WARTOSC_PROC")));
            Lines.push_back(l);
            q.Next();
        }
        q.Close();
        return 1;
    });
}

// Replaces Values with the texts stored for the given kind. Rows read before an error stay in the
// list, since it is filled during the loop.
void TModuleTabOne::GetNormValues(int Kind, QStringList &Values)
{
    Values.clear();
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbQuery q;
    RunDbOperation(&trans, 0, [&] {
        PrepareQuery(&q, &trans, QStringLiteral("select wartosc from PR_TAB1__NORMA_CERT_SELECT(:TYP)"));
        q.ParamByName(QStringLiteral("TYP")).SetAsInteger(Kind);
        q.Open();
        while (!q.Eof()) {
            Values << Text(q.FieldByName(QStringLiteral("WARTOSC")));
            q.Next();
        }
        q.Close();
        return 1;
    });
}

namespace {
// Reads a setting as a whole number and falls back to defInt when there is no database module, the
// read fails or the text is no integer. " 8 " gives 8, while "7,5" or an empty text gives the
// default. The number is taken from the text; the integer that ReadDatabaseSetting fills is not
// used.
int SettingAsInt(TModuleCommonDB *db, const char *key, const QString &defText, int defInt)
{
    if (!db)
        return defInt;
    QString text;
    int value = 0;
    if (!db->ReadDatabaseSetting(QLatin1String(key), text, value, defText, defInt))
        return defInt;
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : defInt;
}
} // namespace

int TModuleTabOne::GetDefaultVatRate()
{
    // The module's own settings source goes first and the global one is used only when it is null.
    // With neither, the default is returned.
    return SettingAsInt(CommonDB ? CommonDB : ModuleCommonDB, "stawka_vat", QString(), 0);
}

int TModuleTabOne::GetDefaultVatRateRR()
{
    // The default is given twice, as text for the settings read and as a number for the fallback,
    // and the two have to agree.
    return SettingAsInt(CommonDB ? CommonDB : ModuleCommonDB, "stawka_vat_rr", QStringLiteral("7"), 7);
}

// Opens the prices of a product in a currency and puts the cursor on EntryId, for example to
// return to a price just saved.
void TModuleTabOne::OpenPriceList(int ProductId, int EntryId, int CurrencyId, bool AllPrices)
{
    const bool ok = RunSearch(PriceList, [&](TDbQuery &q) {
        q.ParamByName(QStringLiteral("ID_TAB_1_IN")).SetAsInteger(ProductId);
        q.ParamByName(QStringLiteral("WSZYSTKIE_CENY")).SetAsInteger(AllPrices ? 1 : 0);
        q.ParamByName(QStringLiteral("ID_WALUTA_IN")).SetAsInteger(CurrencyId);
    });
    if (!ok) {
        // A failed search leaves no list to show, so its transaction is ended here and the cursor
        // step is skipped.
        PriceList.Trans->Rollback();
        return;
    }
    // LocateId is tried only for a real id. When the entry is not in the list, perhaps because the
    // product or currency differs, the cursor goes to the first row.
    if (EntryId > 0 && !LocateId(PriceList.Query, EntryId))
        PriceList.Query->First();
}

void TModuleTabOne::ClosePriceList()
{
    CloseSearch(PriceList);
}

// Adds or changes a price and returns its id, 0 after a database error. Item.Id is set only on
// success, so saving the same item again changes the row instead of adding another.
int TModuleTabOne::SavePrice(TSimpleItem &Item)
{
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbStoredProc p;
    const int id = RunDbOperation(&trans, 0, [&] {
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_TAB_1_CENA_INS_UPD"));
        auto P = [&p](const char *n) -> TDbParam & { return p.ParamByName(QLatin1String(n)); };
        P("ID").SetAsInteger(Item.Id);
        P("ID_TAB_1").SetAsInteger(Item.RefId);
        SetParamDecimal(P("CENA_JEDN"), Item.Price, 5);
        P("STAWKA_VAT").SetAsInteger(Item.VatRate);
        SetParamDecimal(P("LIMIT_OD"), Item.LimitFrom, 4);
        // An upper limit of 0 or less means no limit and is stored as null. From 10 to 0 is
        // therefore open-ended: sent as 0, it would be a range that ends before it starts.
        if (Item.LimitTo > 0)
            SetParamDecimal(P("LIMIT_DO"), Item.LimitTo, 4);
        else
            P("LIMIT_DO").Clear();
        SetParamIdOrNull(P("ID_MAGAZYN"), Item.StoreId);
        SetParamText(P("OPIS"), Item.Description, 255);
        P("ID_TYP_WAZENIA").SetAsInteger(Item.WeighingTypeId);
        P("ID_USER").SetAsInteger(CurrentUserOrDefault().Id);
        P("USUNIETY").SetAsInteger(0);
        P("ID_WALUTA").SetAsInteger(Item.CurrencyId);
        P("VAT_TYP").SetAsInteger(Item.VatType);
        SetParamFlag(P("ODWR_OBCIAZ"), Item.ReverseCharge);
        p.ExecProc();
        return Int(P("NEW_ID"));
    });
    if (id > 0)
        Item.Id = id;
    return id;
}

// Removes a price through the procedure that also saves prices, by setting USUNIETY to 1. True
// means that the procedure gave back an id above 0.
bool TModuleTabOne::DeletePrice(int Id)
{
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbStoredProc p;
    return RunDbOperation(&trans, false, [&] {
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_TAB_1_CENA_INS_UPD"));
        auto P = [&p](const char *n) -> TDbParam & { return p.ParamByName(QLatin1String(n)); };
        P("ID").SetAsInteger(Id);
        P("USUNIETY").SetAsInteger(1);
        P("ID_USER").SetAsInteger(CurrentUserOrDefault().Id);
        P("OPIS").SetAsString(QString());
        // Together with the four set above, these are all the parameters SavePrice fills, so none
        // is left without a value. A parameter added to the save needs an entry here too.
        for (const char *n : {"ID_TAB_1", "CENA_JEDN", "STAWKA_VAT", "LIMIT_OD", "LIMIT_DO", "ID_MAGAZYN",
                              "ID_TYP_WAZENIA", "ID_WALUTA", "VAT_TYP", "ODWR_OBCIAZ"})
            P(n).SetAsInteger(0);
        p.ExecProc();
        return Int(P("NEW_ID")) > 0;
    });
}
