/*
 * Keeps the database side of customers, provinces and communities: three customer lists over one
 * search procedure, the province list with its dependent community list, and stored procedures
 * that load, save, check and delete. Windows reach it through one shared object, created on first
 * use by EnsureModuleCustomer. List searches, province reading, customer operations and community
 * saves run in separate transactions, so ending one does not end another. For the provinces
 * m_provinceOnly decides whether a cursor move reopens the communities, and OpenProvinces also
 * uses it to hold that back while it places the cursor.
 */
#include "dictionaries/modCustomer.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"

// Null until EnsureModuleCustomer is called and again after the object is destroyed, so code that
// may run during shutdown has to test it.
TModuleCustomer *ModuleCustomer = nullptr;

// Creates the module on the first call with the application object as owner, so a QCoreApplication
// must exist by then. On later calls the options argument is ignored; ApplyOptions is the way to
// change them.
TModuleCustomer *EnsureModuleCustomer(TWeightOpt *options)
{
    if (!ModuleCustomer)
        ModuleCustomer = new TModuleCustomer(QCoreApplication::instance(), options);
    return ModuleCustomer;
}

namespace {

// Both texts call the same procedure. The pick form fixes the dates to NULL and the mode to 0, the
// same values SearchCustomers sends without an active filter.
const QString kSearchFrom = QStringLiteral("from PR_SZUKAJ_KONTRAHENTA(:TEKST, :NR_REJ, :DATA_START, :DATA_STOP, :SZUKAJ)");
const QString kPickFrom = QStringLiteral("from PR_SZUKAJ_KONTRAHENTA(:TEKST, :NR_REJ, NULL, NULL, 0)");

// One list describes both the selected columns and the grid columns, so the two cannot drift
// apart. A name added here must be an output column of the search procedure, or the select fails.
QVector<TDictField> CustomerFields()
{
    using D = TDictDisplay;
    return {
        {QStringLiteral("ID"), QString(), false},
        {QStringLiteral("KOD"), QStringLiteral("Kod")},
        {QStringLiteral("NAZWA_FIRMY"), QStringLiteral("Nazwa")},
        {QStringLiteral("ULICA"), QStringLiteral("Ulica")},
        {QStringLiteral("NR_DOMU"), QStringLiteral("Nr domu")},
        {QStringLiteral("NR_LOKALU"), QStringLiteral("Nr lokalu")},
        {QStringLiteral("ADRES"), QStringLiteral("Adres"), false},
        {QStringLiteral("KOD_POCZT"), QStringLiteral("Kod pocztowy")},
        {QStringLiteral("MIASTO"), QStringLiteral("Miejscowość")},
        {QStringLiteral("KOD_POCZTOWY"), QStringLiteral("Kod poczt., miejscowość"), false},
        {QStringLiteral("NIP_NR_DOWODU"), QStringLiteral("Nip / Nr dowodu")},
        {QStringLiteral("REGON"), QStringLiteral("Regon")},
        {QStringLiteral("TEL"), QStringLiteral("Tel./ Fax")},
        {QStringLiteral("EMAIL"), QStringLiteral("Email")},
        {QStringLiteral("SK"), QStringLiteral("SK")},
        {QStringLiteral("ID_WOJEWODZTWO"), QString(), false},
        {QStringLiteral("ID_GMINA"), QString(), false},
        {QStringLiteral("WOJEWODZTWO"), QStringLiteral("Województwo")},
        {QStringLiteral("GMINA"), QStringLiteral("Gmina")},
        {QStringLiteral("NR_REJESTROWY"), QStringLiteral("Nr rejestrowy"), false},
        {QStringLiteral("ID_FROM_ERP"), QString(), false, D::Star},
        {QStringLiteral("OSWIADCZENIE"), QStringLiteral("Oświadczenie"), true, D::Cross},
        {QStringLiteral("ID_DZIALALNOSC"), QString(), false},
        {QStringLiteral("TYP_KLIENTA"), QString(), false},
        {QStringLiteral("ZABLOKOWANY"), QStringLiteral("Zablokowany"), true, D::YesText},
    };
}

// Joins the field names into a select: fields ID and KOD give "select ID, KOD", a line break and
// then the from text.
QString SelectOf(const QVector<TDictField> &fields, const QString &from)
{
    QStringList names;
    for (const TDictField &f : fields)
        names << f.Name;
    return QStringLiteral("select ") + names.join(QStringLiteral(", ")) + QLatin1Char('\n') + from;
}

using vykdb::Int;
using vykdb::Text;
using vykdb::Trimmed;

} // namespace

// Builds the queries and procedures without opening any list; each list is opened by its search
// method. ApplyOptions runs last because it sets column visibility on the customer source created
// here.
TModuleCustomer::TModuleCustomer(QObject *owner, TWeightOpt *options) : QObject(owner), m_options(options)
{
    const QVector<TDictField> all = CustomerFields();
    Customer = MakeDictQuery(this, SelectOf(all, kSearchFrom), all);

    using D = TDictDisplay;
    const QVector<TDictField> pick = {
        {QStringLiteral("ID"), QString()},
        {QStringLiteral("KOD"), QStringLiteral("Kod")},
        {QStringLiteral("NAZWA_FIRMY"), QStringLiteral("Nazwa")},
        {QStringLiteral("ADRES"), QStringLiteral("Adres")},
        {QStringLiteral("KOD_POCZTOWY"), QStringLiteral("Kod poczt., miejscowość")},
        {QStringLiteral("NIP_NR_DOWODU"), QStringLiteral("Nip / Nr dowodu")},
        {QStringLiteral("REGON"), QStringLiteral("Regon")},
        {QStringLiteral("TEL"), QStringLiteral("Tel./ Fax")},
        {QStringLiteral("ID_FROM_ERP"), QString(), false, D::Star},
        {QStringLiteral("OSWIADCZENIE"), QString(), false},
    };
    CustomerCmbGrid = MakeDictQuery(this, SelectOf(pick, kPickFrom), pick);

    const QVector<TDictField> simple = {
        {QStringLiteral("ID"), QString(), false},
        {QStringLiteral("KOD"), QStringLiteral("Kod")},
        {QStringLiteral("NAZWA_FIRMY"), QStringLiteral("Nazwa")},
        {QStringLiteral("ADRES"), QStringLiteral("Adres")},
        {QStringLiteral("KOD_POCZTOWY"), QStringLiteral("Kod pocztowy")},
        {QStringLiteral("GMINA"), QStringLiteral("Gmina")},
        {QStringLiteral("WOJEWODZTWO"), QStringLiteral("Województwo")},
    };
    CustSimple = MakeDictQuery(this, SelectOf(simple, kPickFrom), simple);

    // Both lists share this transaction, so CloseProvinces can end the reading of the two
    // together.
    TransProvinceList = new TDbTransaction(this);
    InitTransaction(TransProvinceList);
    QProvinceList = new TDbQuery(this);
    QProvinceList->SetConnection(TransProvinceList->Connection());
    QProvinceList->SetTransaction(TransProvinceList);
    QProvinceList->SetSQL(QStringList{QStringLiteral("select id, nazwa"), QStringLiteral("from PR_WOJEWODZTWO_POBIERZ(:text)")});
    DsProvinceList = new TDictDataSource(
        QProvinceList, {{QStringLiteral("ID"), QString(), false}, {QStringLiteral("NAZWA"), QStringLiteral("Województwo")}},
        this);
    QCommunityList = new TDbQuery(this);
    QCommunityList->SetConnection(TransProvinceList->Connection());
    QCommunityList->SetTransaction(TransProvinceList);
    QCommunityList->SetSQL(QStringList{QStringLiteral("select id, id_wojewodztwo, nazwa"),
                                       QStringLiteral("from PR_GMINA_POBIERZ(:text) where id_wojewodztwo = :id")});
    DsCommunityList = new TDictDataSource(QCommunityList,
                                          {{QStringLiteral("ID"), QString(), false},
                                           {QStringLiteral("ID_WOJEWODZTWO"), QString(), false},
                                           {QStringLiteral("NAZWA"), QStringLiteral("Gmina")}},
                                          this);
    // The community list is a detail of the province list.
    connect(QProvinceList, &TDbDataSet::AfterScroll, this, [this] {
        if (!m_provinceOnly && QProvinceList->Active())
            openCommunities();
    });

    TransOperation = new TDbTransaction(this);
    InitTransaction(TransOperation);
    // Community edits have their own transaction, apart from the customer procedures and from the
    // one that keeps the province lists open.
    TransCommunity = new TDbTransaction(this);
    InitTransaction(TransCommunity);
    auto proc = [this](const char *name, TDbTransaction *t) {
        auto *p = new TDbStoredProc(this);
        p->SetConnection(t->Connection());
        p->SetTransaction(t);
        p->SetStoredProcName(QLatin1String(name));
        return p;
    };
    ProcAddCustomer = proc("PR_TAB_KLIENT_ADD_NEW_REC", TransOperation);
    ProcGetCustomer = proc("PR_POBIERZ_KLIENTA", TransOperation);
    ProcDelCustomer = proc("PR_DEL_KLIENT", TransOperation);
    ProcCheckCard = proc("PR_KARTA_CHECK", TransOperation);
    ProcCommunity = proc("PR_GMINA_EDYTUJ", TransCommunity);

    // These two columns are still selected, so their values can be read from the query although
    // the grid starts without them.
    Customer.Source->SetFieldVisible(QStringLiteral("WOJEWODZTWO"), false);
    Customer.Source->SetFieldVisible(QStringLiteral("GMINA"), false);
    ApplyOptions(options);
}

TModuleCustomer::~TModuleCustomer()
{
    if (ModuleCustomer == this)
        ModuleCustomer = nullptr;
}

// Takes over new options and shows or hides the columns that depend on them. Null keeps the
// options already held; if there are none at all, the statement column is hidden.
void TModuleCustomer::ApplyOptions(TWeightOpt *Options)
{
    if (Options)
        m_options = Options;
    Customer.Source->SetFieldVisible(QStringLiteral("SK"), ShowSkColumn);
    Customer.Source->SetFieldVisible(QStringLiteral("OSWIADCZENIE"), m_options && m_options->ReceiptStatementInfo);
}

// Strips a statement down to the part before its sorting: "select A from T order by A;" gives
// "select A from T". The cut is at the first "order by" in any letter case, so the statement must
// not contain one earlier, for example inside a subselect. The loop also removes repeated
// semicolons with blanks between them.
QString TModuleCustomer::BaseSql(const QString &Sql)
{
    QString s = Sql.trimmed();
    static const QRegularExpression orderBy(QStringLiteral("\\border\\s+by\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = orderBy.match(s);
    if (m.hasMatch())
        s.truncate(m.capturedStart());
    s = s.trimmed();
    while (s.endsWith(QLatin1Char(';')))
        s = s.left(s.size() - 1).trimmed();
    return s;
}

// Replaces the sorting of a closed query; an open one is refused and left unchanged. An empty
// clause removes the sorting and counts as success. Any other clause must have the form
// GetOrderByClause builds, such as "ORDER BY (KOD) DESC", and name a field of the query. False
// from one of these later checks leaves the statement without sorting.
bool TModuleCustomer::ApplyOrderBy(TDbQuery *Query, const QString &Clause)
{
    if (!Query || Query->Active())
        return false;
    const QString base = BaseSql(Query->SQL());
    const QString clause = Clause.trimmed();
    if (clause.isEmpty()) {
        Query->SetSQL(base);
        return true;
    }
    // The clause is joined to the statement as text, not passed as a parameter, so just this form
    // is let in: one plain field name in brackets, an optional collation and a direction.
    static const QRegularExpression shape(
        QStringLiteral("^ORDER BY \\(([A-Za-z_][A-Za-z0-9_$]*)\\) (collate unicode_pl_ci )?(ASC|DESC)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = shape.match(clause);
    // The unsorted statement is set before the checks, so each refusal below leaves a usable query
    // and the old sorting does not linger.
    Query->SetSQL(base);
    if (!m.hasMatch())
        return false;
    // The field must be one of the query's own: learn them from the statement.
    try {
        Query->Prepare();
    } catch (const EDatabaseError &) {
        return false;
    }
    if (Query->FieldIndex(m.captured(1)) < 0)
        return false;
    Query->SetSQL(base + QLatin1Char(' ') + clause);
    return true;
}

// Builds the clause for a click on a column and flips Tag for the next one: with Tag 0 the first
// call sorts ascending and sets 1, the second sorts descending and sets 0. Without a data set or
// with an unknown field it returns an empty string and leaves Tag alone.
QString TModuleCustomer::GetOrderByClause(const TDbDataSet *DataSet, const QString &FieldName, int &Tag)
{
    if (!DataSet)
        return QString();
    const int f = DataSet->FieldIndex(FieldName);
    if (f < 0)
        return QString();
    // The lowest bit of the type code marks a nullable column; clearing it lets 449 match 448, so
    // nullable text columns get the collation too.
    const int type = DataSet->FieldSqlType(f) & ~1;
    const bool text = type == 448 || type == 452; // SQL_VARYING, SQL_TEXT
    const QString name = DataSet->FieldName(f);
    QString clause;
    if (Tag == 0) {
        clause = QStringLiteral("ORDER BY (%1) %2ASC").arg(name, text ? GetCollation() + QLatin1Char(' ') : QString());
        Tag = 1;
    } else {
        clause = QStringLiteral("ORDER BY (%1) %2DESC").arg(name, text ? GetCollation() + QLatin1Char(' ') : QString());
        Tag = 0;
    }
    return clause;
}

// Reloads the main customer list in four steps: close, set the sorting, search, go to a row.
// Closing must come first because ApplyOrderBy refuses an open query. If closing fails, nothing
// further is done.
void TModuleCustomer::SearchCustomers(const QString &Text, const QString &OrderBy, int GoToId,
                                      const TElemFilterItem *Filter)
{
    const bool active = Filter && Filter->IsActive;
    // The list's transaction stays as it is for the search that follows.
    if (RunDbOperationInCallersTransaction(Customer.Trans, false, [&] {
            if (Customer.Query->Active())
                Customer.Query->Close();
            return true;
        }).Failed)
        return;
    // The result is not needed: when the clause is refused the search still runs, unsorted.
    ApplyOrderBy(Customer.Query, OrderBy);
    const bool opened = RunSearch(Customer, [&](TDbQuery &q) {
        q.ParamByName(QStringLiteral("TEKST")).SetAsString(Text);
        q.ParamByName(QStringLiteral("NR_REJ")).SetAsString(QString());
        // With an active filter its dates and mode go to the procedure; a null or inactive filter
        // sends NULL dates and mode 0.
        if (active) {
            SetParamDelphiDateTime(q.ParamByName(QStringLiteral("DATA_START")), Filter->DateFrom);
            SetParamDelphiDateTime(q.ParamByName(QStringLiteral("DATA_STOP")), Filter->DateTo);
            q.ParamByName(QStringLiteral("SZUKAJ")).SetAsInteger(Filter->SearchMode);
        } else {
            q.ParamByName(QStringLiteral("DATA_START")).Clear();
            q.ParamByName(QStringLiteral("DATA_STOP")).Clear();
            q.ParamByName(QStringLiteral("SZUKAJ")).SetAsInteger(0);
        }
    });
    if (!opened || GoToId <= 0)
        return;
    TDbQuery *q = Customer.Query;
    // Walks row by row to the wanted id with the controls switched off, so the grid does not
    // follow each step. They are switched on again after the catch, so a database error on the way
    // does not leave the grid frozen. If the id is missing, the walk ends at the end of the list.
    q->DisableControls();
    try {
        q->First();
        while (!q->Eof() && Int(q->FieldByName(QStringLiteral("ID"))) != GoToId)
            q->Next();
    } catch (const EDatabaseError &) {
    }
    q->EnableControls();
}

// Searches the lookup list by text and by registration number together; the other two customer
// searches send an empty number.
void TModuleCustomer::SearchCmbGrid(const QString &Text, const QString &Plate)
{
    RunSearch(CustomerCmbGrid, [&](TDbQuery &q) {
        q.ParamByName(QStringLiteral("TEKST")).SetAsString(Text);
        q.ParamByName(QStringLiteral("NR_REJ")).SetAsString(Plate);
    });
}

void TModuleCustomer::SearchSimple(const QString &Text)
{
    RunSearch(CustSimple, [&](TDbQuery &q) {
        q.ParamByName(QStringLiteral("TEKST")).SetAsString(Text);
        q.ParamByName(QStringLiteral("NR_REJ")).SetAsString(QString());
    });
}

void TModuleCustomer::CloseSimpleSearch()
{
    CloseSearch(CustSimple);
}

// Reopens the community list for the current province with the search text kept from
// OpenProvinces. The old result is closed before the parameters change. After an error the list is
// left closed, so communities of the previous province do not stay beside the new one.
void TModuleCustomer::openCommunities()
{
    try {
        const int province = Int(QProvinceList->FieldByName(QStringLiteral("ID")));
        if (QCommunityList->Active())
            QCommunityList->Close();
        QCommunityList->ParamByName(QStringLiteral("TEXT")).SetAsString(m_provinceText);
        QCommunityList->ParamByName(QStringLiteral("ID")).SetAsInteger(province);
        QCommunityList->Open();
    } catch (const EDatabaseError &) {
        if (QCommunityList->Active())
            QCommunityList->Close();
    }
}

// Opens the provinces that match the text and returns to the given rows. With province 5 and
// community 12 it opens the provinces, moves to 5, opens the communities of 5 and moves to 12; an
// id of 0 skips its move. With ProvinceOnly the community list stays closed.
void TModuleCustomer::OpenProvinces(const QString &Text, int ProvinceId, int CommunityId, bool ProvinceOnly)
{
    m_provinceOnly = true; // the detail opens once, after the province is placed
    m_provinceText = Text;
    const TDbOutcome<bool> opened = OpenDbOperation(TransProvinceList, false, false, [&] {
        if (QCommunityList->Active())
            QCommunityList->Close();
        if (QProvinceList->Active())
            QProvinceList->Close();
        QProvinceList->ParamByName(QStringLiteral("TEXT")).SetAsString(Text);
        QProvinceList->Open();
        if (ProvinceId > 0)
            LocateId(QProvinceList, ProvinceId);
        // The real value is set after the province has been located, so that move does not open
        // the communities an extra time; from here on cursor moves count again.
        m_provinceOnly = ProvinceOnly;
        if (!ProvinceOnly) {
            openCommunities();
            if (CommunityId > 0)
                LocateId(QCommunityList, CommunityId);
        }
        return true;
    });
    // A failure can come before the flag got its real value. Without this line it could stay true
    // and later province moves would not load communities.
    if (opened.Failed)
        m_provinceOnly = ProvinceOnly;
}

void TModuleCustomer::CloseProvinces()
{
    // The dependent list is closed before the list it hangs on, and both before their shared
    // reading ends.
    EndDbRead(TransProvinceList, [&] {
        if (QCommunityList->Active())
            QCommunityList->Close();
        if (QProvinceList->Active())
            QProvinceList->Close();
    });
}

// Saves a customer and returns the id the procedure reports. -2 means a code is required by the
// options but blank; the database is then not touched. A failed operation gives 0, so callers
// should take just a positive result as saved.
int TModuleCustomer::SaveCustomer(const TCustomerSave &c)
{
    if (m_options && m_options->ElemOnlyWithCode && c.Code.trimmed().isEmpty())
        return -2;
    return RunDbOperation(TransOperation, 0, [&] {
        TDbStoredProc *p = ProcAddCustomer;
        auto P = [p](const char *n) -> TDbParam & { return p->ParamByName(QLatin1String(n)); };
        P("UNIQ_KOD").SetAsInteger(m_options && m_options->ElemUniqueCode ? 1 : 0);
        P("ID").SetAsInteger(c.Id);
        SetParamText(P("KOD"), c.Code, 25);
        SetParamText(P("NAZWA"), c.Name, 255);
        SetParamText(P("ULICA"), c.Street, 100);
        SetParamText(P("NR_DOMU"), c.HouseNo, 25);
        SetParamText(P("NR_LOKALU"), c.FlatNo, 25);
        SetParamText(P("KOD_POCZT"), c.PostCode, 50);
        SetParamText(P("MIASTO"), c.Town, 100);
        SetParamText(P("NIP_NR_DOWODU"), c.NipOrIdNo, 255);
        SetParamText(P("REGON"), c.Regon, 25);
        SetParamText(P("TEL"), c.Phone, 50);
        SetParamText(P("EMAIL"), c.Email, 255);
        SetParamText(P("SK"), c.Sk, 255);
        SetParamIdOrNull(P("TYP_KLIENTA"), c.CustomerType);
        SetParamText(P("NR_REJESTROWY"), c.RegisterNo, 100);
        SetParamIdOrNull(P("ID_DZIALALNOSC"), c.ActivityPlaceId);
        // A customer without a community record sends 0 for both ids, which the helper passes on
        // as NULL.
        SetParamIdOrNull(P("ID_GMINA"), c.Community ? c.Community->CommuneId : 0);
        SetParamIdOrNull(P("ID_WOJEWODZTWO"), c.Community ? c.Community->ProvinceId : 0);
        SetParamFlag(P("OSWIADCZENIE"), c.HasStatement);
        SetParamFlag(P("ZABLOKOWANY"), c.IsBlocked);
        P("TYP_DOKUMENTU_ID").SetAsInteger(c.DocTypeId);
        SetParamText(P("TYP_DOKUMENTU"), c.DocType, 50);
        SetParamText(P("SERIA_DOKUMENTU"), c.DocSeries, 50);
        SetParamText(P("NUMER_DOKUMENTU"), c.DocNumber, 50);
        SetParamText(P("WYDAWCA_DOKUMENTU"), c.DocIssuer, 100);
        SetParamDelphiDateTime(P("DATA_DOKUMENTU"), c.DocDate);
        SetParamText(P("NAZWA_BANKU"), c.BankName, 100);
        SetParamText(P("NUMER_KONTA"), c.AccountNo, 50);
        SetParamText(P("HRABSTWO"), c.County, 100);
        SetParamText(P("NR_REG"), c.RegNo, 100);
        // This parameter is looked up with FindParam because it may be absent; the others are
        // expected to exist.
        if (TDbParam *u = p->FindParam(QStringLiteral("ID_USER")))
            u->SetAsInteger(CurrentUserOrDefault().Id);
        p->ExecProc();
        const int id = Int(P("ID_ELEM"));
        // Just a successful change of an existing customer is logged, not a new one. The entry is
        // written with TransOperation inside this operation, so it belongs to the same transaction
        // as the change.
        if (id > 0 && c.Id > 0 && ModuleLogs) {
            const QString table = m_options && m_options->CustomerTable ? m_options->CustomerTable->Name : QString();
            ModuleLogs->AddLog(0, 10, 1, strtxtLogInfo_DictEdit + QLatin1Char(' ') + table,
                               QStringLiteral("[%1] %2 %3").arg(c.Id).arg(c.Code, c.Name), false, TransOperation);
        }
        return id;
    });
}

// Loads one customer into Item and returns its code or its name. Item is filled after the
// procedure has run, so a failing call leaves it as it was and returns an empty string.
QString TModuleCustomer::GetCustomer(int Id, TCustomerItem &Item, bool ByCode)
{
    QString result;
    RunDbOperation(TransOperation, 0, [&] {
        TDbStoredProc *p = ProcGetCustomer;
        p->ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        p->ExecProc();
        auto F = [p](const char *n) -> const TDbValue & { return p->ParamByName(QLatin1String(n)); };
        Item.Id = Int(F("ID_KLIENTA"));
        Item.Code = Text(F("KOD_FIRMY"));
        Item.Name = Text(F("NAZWA_FIRMY"));
        Item.Street = Text(F("ULICA"));
        Item.HouseNo = Text(F("NR_DOMU"));
        Item.FlatNo = Text(F("NR_LOKALU"));
        Item.PostCode = Text(F("KOD_POCZT"));
        Item.Town = Text(F("MIASTO"));
        Item.Address = Text(F("ADRES"));
        Item.PostCodeTown = Text(F("KOD_POCZTOWY"));
        Item.NipOrIdNo = Text(F("NIP_NR_DOWODU"));
        Item.Regon = Text(F("REGON"));
        Item.Phone = Text(F("TEL"));
        Item.Email = Text(F("EMAIL"));
        Item.Sk = Text(F("SK"));
        Item.ProvinceName = Text(F("WOJEWODZTWO"));
        Item.CommunityName = Text(F("GMINA"));
        Item.RegisterNo = Text(F("NR_REJESTROWY"));
        Item.ActivityPlaceId = Int(F("ID_DZIALALNOSC"));
        Item.ProvinceId = Int(F("ID_WOJEWODZTWO"));
        Item.CommunityId = Int(F("ID_GMINA"));
        Item.CustomerType = Int(F("TYP_KLIENTA"));
        // The flags arrive as numbers; a value above 0 counts as set, anything else as not set.
        Item.HasStatement = Int(F("OSWIADCZENIE")) > 0;
        Item.IsBlocked = Int(F("ZABLOKOWANY")) > 0;
        Item.DocTypeId = Int(F("TYP_DOKUMENTU_ID"));
        Item.DocType = Text(F("TYP_DOKUMENTU"));
        Item.DocSeries = Text(F("SERIA_DOKUMENTU"));
        Item.DocNumber = Text(F("NUMER_DOKUMENTU"));
        Item.DocIssuer = Text(F("WYDAWCA_DOKUMENTU"));
        // A missing document date becomes 0, so 0 in DocDate has to be read as "no date" and not
        // as a day.
        Item.DocDate = F("DATA_DOKUMENTU").IsNull() ? 0 : QDateTimeToDelphi(F("DATA_DOKUMENTU").AsDateTime());
        Item.BankName = Text(F("NAZWA_BANKU"));
        Item.AccountNo = Text(F("NUMER_KONTA"));
        Item.County = Text(F("HRABSTWO"));
        Item.RegNo = Text(F("NR_REG"));
        result = ByCode ? Item.Code : Item.Name;
        return 1;
    });
    return result;
}

// Returns true when the deletion was committed. A database failure returns false without a message
// from here; a refusal by the procedure returns false after telling the user.
bool TModuleCustomer::DeleteCustomer(int Id, const QString &Name)
{
    // A customer still referred to is not deleted: WYNIK > 0 rolls back.
    const TDbOutcome<int> result = RunDbOperationCommitIf(TransOperation, 0, [](int r) { return r <= 0; }, [&] {
        ProcDelCustomer->ParamByName(QStringLiteral("ID_KLIENT")).SetAsInteger(Id);
        ProcDelCustomer->ExecProc();
        return Int(ProcDelCustomer->ParamByName(QStringLiteral("WYNIK")));
    });
    if (result.Failed)
        return false;
    if (result.Value <= 0)
        return true;
    const QString message = FormatText(strtxtNoDelCustomer, {Name});
    // Listeners get the text before the warning is shown, and they get it for refusals, not for
    // database failures.
    Q_EMIT DeleteRefused(message);
    ShowWarning(message, QCoreApplication::applicationName());
    return false;
}

// Tells whether a card belongs to the customer, which is so when the procedure returns a card id
// other than 0. The fallback is true, so a failed check counts as having a card.
bool TModuleCustomer::HasCard(int Id)
{
    return RunDbOperation(TransOperation, true, [&] {
        ProcCheckCard->ParamByName(QStringLiteral("ID_KLIENT")).SetAsInteger(Id);
        ProcCheckCard->ExecProc();
        return Int(ProcCheckCard->ParamByName(QStringLiteral("ID_KARTY"))) != 0;
    });
}

// One procedure adds, renames and deletes communities: Delete sets the USUN flag, and a CommuneId
// of 0 comes from the add path. Callers read 1 or more as success and, when saving a name, -1 as a
// name already in use; 0 is the fallback for a failed operation.
int TModuleCustomer::SaveCommunity(const TCommunity &Community, bool Delete)
{
    return RunDbOperation(TransCommunity, 0, [&] {
        ProcCommunity->ParamByName(QStringLiteral("ID")).SetAsInteger(Community.CommuneId);
        ProcCommunity->ParamByName(QStringLiteral("ID_WOJEWODZTWO")).SetAsInteger(Community.ProvinceId);
        SetParamText(ProcCommunity->ParamByName(QStringLiteral("NAZWA")), Community.CommuneName, 255);
        ProcCommunity->ParamByName(QStringLiteral("USUN")).SetAsInteger(Delete ? 1 : 0);
        ProcCommunity->ExecProc();
        return Int(ProcCommunity->ParamByName(QStringLiteral("NEW_ID")));
    });
}

// Fills the customer side of Party from an activity place and returns its address text. The order
// matters: clear, then copy the own data if asked, then let the place overwrite what it supplies.
// With a PlaceId of 0 or less the result is empty, but Party keeps the copied own data.
QString TModuleCustomer::LoadActivityPlace(int PlaceId, TCompanyAddress &Party, bool CopyOwn)
{
    Party.ClearCustomerData();
    if (CopyOwn)
        Party.FillCustomerFromOwn();
    if (PlaceId <= 0)
        return QString();
    // Uses a transaction and procedure of its own, so the shared ones stay undisturbed. The
    // transaction is declared first and therefore outlives the procedure that uses it.
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbStoredProc proc;
    const bool read = RunDbOperation(&trans, false, [&] {
        PrepareStoredProc(&proc, &trans, QStringLiteral("PR_POBIERZ_KLIENTA"));
        proc.ParamByName(QStringLiteral("ID")).SetAsInteger(PlaceId);
        proc.ExecProc();
        auto F = [&](const char *n) { return Trimmed(proc.ParamByName(QLatin1String(n))); };
        Party.CustomerId = Int(proc.ParamByName(QStringLiteral("ID_KLIENTA")));
        Party.CustomerProvince = F("WOJEWODZTWO");
        Party.CustomerCommunity = F("GMINA");
        Party.CustomerAddress = F("ADRES");
        Party.CustomerPostCode = F("KOD_POCZTOWY");
        Party.CustomerPhone = F("TEL");
        Party.CustomerRegon = F("REGON");
        Party.CustomerNip = F("NIP_NR_DOWODU");
        Party.CustomerEmail = F("EMAIL");
        return true;
    });
    // The body returns true, so false means the read failed; the text is then empty even if own
    // data was copied before.
    return read ? Party.GetCustomerAddressText() : QString();
}
