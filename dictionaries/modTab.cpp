/*
 * Drives the numbered dictionary tabs 2 to 11 through one class, with the differences between tabs
 * held in a table of descriptions. Each module builds its list, picker and, for some tabs, simple
 * picker queries from its description, then adapts columns to the station options. Searches bind
 * only the parameters that the tab's query text names, and saving, deleting and reading by id go
 * through stored procedures that share one transaction. Modules register themselves in a table
 * indexed by tab number, which the lookup functions read.
 */
#include "dictionaries/modTab.h"

#include <QCoreApplication>

#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "dictionaries/modCustomer.h"
#include "shell/vykWeightClasses.h"

namespace {

using D = TDictDisplay;

// Indexed directly by tab number, so slots 0 and 1 stay null. The pointers do not own: a module
// fills its slot in the constructor and empties it in the destructor.
std::array<TModuleTab *, 12> g_modules{};

// The lists carry the record id as a hidden column; the main pickers use IdShown instead.
const TDictField Id{QStringLiteral("ID"), QString(), false};
const TDictField IdShown{QStringLiteral("ID"), QString()};
const TDictField Kod{QStringLiteral("KOD"), QStringLiteral("Kod")};
const TDictField Wartosc{QStringLiteral("WARTOSC"), QStringLiteral("Wartość")};
// The name goes through QLatin1String, so it must be plain Latin-1; labels come as QString because
// they hold Polish letters. An empty label is given to hidden columns and to those whose caption
// comes from the options in ApplyOptions.
TDictField F(const char *name, const QString &label = QString(), bool visible = true, D display = D::Plain)
{
    return {QLatin1String(name), label, visible, display};
}

// What the tables differ in.
struct TTabDescription
{
    QString GridFrom;
    QVector<TDictField> Grid;
    QString CmbFrom;
    QVector<TDictField> Cmb;
    QString SimpleFrom;
    // Left empty for tabs without a simple picker; the constructor then creates no query for it.
    QVector<TDictField> Simple;
    // Which of the save inputs the table's add procedure takes.
    bool Address = false;  // tab two: ADRES .. KARTA_RFID
    bool Province = false; // ID_WOJEWODZTWO
    // At most 3, because SaveRecord takes the values from an array of three.
    int ExtraValues = 0;   // WARTOSC_2 .. WARTOSC_(1 + ExtraValues)
    // Name of the parent id parameter in the add procedure; null means the tab has no parent and
    // nothing is bound.
    const char *Parent = nullptr; // ID_TAB_2 / ID_TAB_3
    bool Type = false;     // ID_TYP
    bool NrRej = false;    // the grid search takes NR_REJ
    bool Filtered = false; // the grid search takes dates, mode and id lists
};

// Gives the description of tab n; numbers without a case of their own (8 to 11) get the plain code
// and value form. Column names here end up in the select list, so each must be an output column of
// the tab's search procedure.
TTabDescription Describe(int n)
{
    TTabDescription d;
    const QString fromN = QStringLiteral("from PR_TAB%1_SZUKAJ").arg(n);
    switch (n) {
    case 2:
        d.GridFrom = fromN + QStringLiteral("(:TEKST, :NR_REJ, :DATA_START, :DATA_STOP, :SZUKAJ, :KLIENT_IDS, :PRODUKT_IDS)");
        d.Grid = {Id, Kod, Wartosc, F("ADRES", QStringLiteral("Adres")), F("KOD_POCZTOWY", QStringLiteral("Kod pocztowy")),
                  F("MIEJSCOWOSC", QStringLiteral("Miejscowość")), F("NIP", QStringLiteral("NIP")),
                  F("WOJEWODZTWO", QStringLiteral("Województwo")), F("ID_WOJ", QString(), false),
                  F("WIELKOSC", QStringLiteral("Wielkość"), true, D::Fixed2), F("KARTA_RFID", QStringLiteral("RFID"))};
        // The picker fixes the dates to null and the mode to 0 in the text, so SearchCmbGrid has
        // no DATA_START, DATA_STOP or SZUKAJ to bind.
        d.CmbFrom = fromN + QStringLiteral("(:TEKST, :NR_REJ, null, null, 0, :KLIENT_IDS, :PRODUKT_IDS);");
        d.Cmb = {IdShown, Kod, Wartosc};
        // Apart from TEKST the arguments are literals, which is why SearchSimple binds a single
        // parameter.
        d.SimpleFrom = fromN + QStringLiteral("(:TEKST, '', null, null, 0, '', '');");
        d.Simple = {Id, Kod, Wartosc};
        d.Address = d.Province = d.NrRej = d.Filtered = true;
        break;
    case 3:
        // The closing 0 stands where the picker passes :ID_TAB_2_IN, so the list is not tied to
        // one parent. Tab three also takes USUNIETE, which SearchTab binds for this tab alone.
        d.GridFrom = fromN + QStringLiteral("(:TEKST, :NR_REJ, :USUNIETE, :DATA_START, :DATA_STOP, :SZUKAJ, :KLIENT_IDS, "
                                            ":PRODUKT_IDS, 0)");
        // WARTOSC_2 to WARTOSC_4 have no label here; ApplyOptions sets their captions or hides
        // them.
        d.Grid = {Id, Kod, Wartosc, F("WARTOSC_2"), F("WARTOSC_3"), F("WARTOSC_4"),
                  F("WARTOSC_FLOAT", QStringLiteral("Masa"), false, D::Fixed2),
                  F("WARTOSC_DATETIME", QStringLiteral("Data"), false), F("ID_WOJ", QString(), false),
                  F("WOJEWODZTWO", QStringLiteral("Województwo")), F("ID_TAB_2", QString(), false),
                  F("KOD_TAB_2", QString(), false), F("WARTOSC_TAB_2", QString(), false)};
        d.CmbFrom = fromN + QStringLiteral("(:TEKST, :NR_REJ, 0, null, null, 0, :KLIENT_IDS, :PRODUKT_IDS, :ID_TAB_2_IN);");
        d.Cmb = {IdShown, Kod, Wartosc, F("WARTOSC_2"), F("WARTOSC_3"), F("WARTOSC_4"),
                 F("WARTOSC_FLOAT", QStringLiteral("Masa"), false, D::Fixed2),
                 F("WARTOSC_DATETIME", QStringLiteral("Data"), false), F("ID_TAB_2", QString(), false),
                 F("KOD_TAB_2", QString(), false), F("WARTOSC_TAB_2", QString(), false)};
        d.SimpleFrom = fromN + QStringLiteral("(:TEKST, '', 0, null, null, 0, '', '', 0);");
        d.Simple = {Id, Kod, Wartosc, F("WARTOSC_FLOAT", QStringLiteral("Masa"), false, D::Fixed2),
                    F("WARTOSC_DATETIME", QStringLiteral("Data"), false)};
        d.Province = d.NrRej = d.Filtered = true;
        d.ExtraValues = 3;
        d.Parent = "ID_TAB_2";
        break;
    case 4:
        // In tab four the parent comes first in the argument list, not last as in tab three; the
        // list passes 0 there and the picker :ID_TAB_3_IN.
        d.GridFrom = fromN + QStringLiteral("(0, :TEKST, :NR_REJ, :DATA_START, :DATA_STOP, :SZUKAJ, :KLIENT_IDS, :PRODUKT_IDS)");
        d.Grid = {Id, Kod, Wartosc, F("WARTOSC_2"), F("WARTOSC_3"), F("ID_TAB_3", QString(), false),
                  F("WARTOSC_TAB_3", QStringLiteral("Wartość 2")), F("ID_WOJ", QString(), false),
                  F("WOJEWODZTWO", QStringLiteral("Województwo"))};
        d.CmbFrom = fromN + QStringLiteral("(:ID_TAB_3_IN, :TEKST, :NR_REJ, null, null, 0, :KLIENT_IDS, :PRODUKT_IDS);");
        d.Cmb = {IdShown, Kod, Wartosc, F("ID_TAB_3", QString(), false), F("WARTOSC_TAB_3", QString(), false)};
        d.Province = d.NrRej = d.Filtered = true;
        d.ExtraValues = 2;
        d.Parent = "ID_TAB_3";
        break;
    case 5:
        // The trailing ";" does not hinder sorting: ApplyOrderBy removes it before adding a
        // clause.
        d.GridFrom = fromN + QStringLiteral("(:TEKST, :NR_REJ, :DATA_START, :DATA_STOP, :SZUKAJ, :KLIENT_IDS, :PRODUKT_IDS);");
        d.Grid = {Id, Kod, Wartosc, F("WARTOSC_2"), F("WARTOSC_3"), F("ID_WOJ"),
                  F("WOJEWODZTWO", QStringLiteral("Województwo")), F("ID_TYP", QString(), false)};
        d.CmbFrom = fromN + QStringLiteral("(:TEKST, :NR_REJ, null, null, 0, :KLIENT_IDS, :PRODUKT_IDS);");
        d.Cmb = {IdShown, Kod, Wartosc, F("WARTOSC_2", QString(), false), F("WARTOSC_3", QString(), false)};
        d.Province = d.NrRej = d.Filtered = d.Type = true;
        d.ExtraValues = 2;
        break;
    case 6:
        d.GridFrom = fromN + QStringLiteral("(:TEKST, :DATA_START, :DATA_STOP, :SZUKAJ, :KLIENT_IDS, :PRODUKT_IDS);");
        d.Grid = {Id, Kod, Wartosc, F("ID_WOJ", QString(), false), F("WOJEWODZTWO", QStringLiteral("Województwo")),
                  F("DOMYSLNY", QStringLiteral("Domyślny"), true, D::Star)};
        // No plate or id list parameters here, unlike tabs two to five. NrRej therefore stays
        // false for this tab, and SearchCmbGrid binds the text only.
        d.CmbFrom = fromN + QStringLiteral("(:TEKST, null, null, 0, '', '');");
        d.Cmb = {IdShown, Kod, Wartosc};
        d.Province = d.Filtered = true;
        break;
    case 7:
        // The text is the only parameter, so the list and the picker can share the same source.
        // Filtered stays false, which makes SearchTab stop binding after TEKST.
        d.GridFrom = fromN + QStringLiteral("(:TEKST);");
        // The default mark is hidden in tab seven's grid.
        d.Grid = {Id, Kod, Wartosc, F("DOMYSLNY", QStringLiteral("Domyślny"), false, D::Star)};
        d.CmbFrom = d.GridFrom;
        d.Cmb = {IdShown, Kod, Wartosc};
        break;
    default:
        d.GridFrom = fromN + QStringLiteral("(:TEKST);");
        d.Grid = {Id, Kod, Wartosc};
        d.CmbFrom = d.GridFrom;
        d.Cmb = {IdShown, Kod, Wartosc};
        break;
    }
    return d;
}

// Joins the field names in their given order. For tab 8 the list query becomes "select ID, KOD,
// WARTOSC", a line break, then "from PR_TAB8_SZUKAJ(:TEKST);".
QString SelectOf(const QVector<TDictField> &fields, const QString &from)
{
    QStringList names;
    for (const TDictField &f : fields)
        names << f.Name;
    return QStringLiteral("select ") + names.join(QStringLiteral(", ")) + QLatin1Char('\n') + from;
}

// An id list of one for the search procedures: 7 gives "7", while 0 or a negative id gives an
// empty text instead of "0".
QString IdText(int id)
{
    return id > 0 ? QString::number(id) : QString();
}

using vykdb::Int;
using vykdb::Text;

// Built once, on the first call, and kept until the program ends, so callers may hold the
// reference. Entries 0 and 1 are blank descriptions; n itself is not range checked.
const TTabDescription &Description(int n)
{
    static std::array<TTabDescription, 12> all = [] {
        std::array<TTabDescription, 12> a;
        for (int i = 2; i <= 11; ++i)
            a[i] = Describe(i);
        return a;
    }();
    return all[n];
}

} // namespace

// Accepts 1 to 11 and gives an empty text otherwise; the blank word at index 0 lets the number
// serve as the index. The delete procedures are named by word where the others use digits: tab 3
// gives PR_USUN_Z_TAB_THREE beside PR_TAB3_ADD_NEW_REC.
QString TabNumberWord(int Tab)
{
    static const char *const words[] = {"", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX",
                                        "SEVEN", "EIGHT", "NINE", "TEN", "ELEVEN"};
    return Tab >= 1 && Tab <= 11 ? QLatin1String(words[Tab]) : QString();
}

// Null both for a number outside 2 to 11 and for a tab whose module has not been created; it never
// creates one.
TModuleTab *ModuleTab(int Tab)
{
    return Tab >= 2 && Tab <= 11 ? g_modules[Tab] : nullptr;
}

// Options matter only when the module is created here; an existing module is returned unchanged,
// and new settings reach it through ApplyOptions.
TModuleTab *EnsureModuleTab(int Tab, TWeightOpt *options)
{
    if (Tab < 2 || Tab > 11)
        return nullptr;
    // The result of new is not stored because the constructor puts the module into g_modules
    // itself. The application object owns it.
    if (!g_modules[Tab])
        new TModuleTab(Tab, QCoreApplication::instance(), options);
    return g_modules[Tab];
}

// Each destructor clears its own slot, so a second call only deletes null pointers, and
// EnsureModuleTab can build the modules anew afterwards.
void FreeModuleTabs()
{
    for (int i = 2; i <= 11; ++i)
        delete g_modules[i];
}

// The order matters: the queries must exist before ApplyOptions touches their columns, and the
// transaction before the procedures that are attached to it.
TModuleTab::TModuleTab(int Tab, QObject *owner, TWeightOpt *options) : QObject(owner), m_tab(Tab), m_options(options)
{
    Q_ASSERT(Tab >= 2 && Tab <= 11);
    const TTabDescription &d = Description(Tab);
    // The parameter Tab hides the member of the same name, hence this->.
    this->Tab = MakeDictQuery(this, SelectOf(d.Grid, d.GridFrom), d.Grid);
    CmbGrid = MakeDictQuery(this, SelectOf(d.Cmb, d.CmbFrom), d.Cmb);
    if (!d.Simple.isEmpty())
        SimpleGrid = MakeDictQuery(this, SelectOf(d.Simple, d.SimpleFrom), d.Simple);
    TransOperation = new TDbTransaction(this);
    InitTransaction(TransOperation);
    // Makes a procedure bound to TransOperation. The three procedures share that transaction,
    // apart from the ones the lists run in.
    auto proc = [this](const QString &name) {
        auto *p = new TDbStoredProc(this);
        p->SetConnection(TransOperation->Connection());
        p->SetTransaction(TransOperation);
        p->SetStoredProcName(name);
        return p;
    };
    ProcAddNew = proc(QStringLiteral("PR_TAB%1_ADD_NEW_REC").arg(Tab));
    ProcDel = proc(QStringLiteral("PR_USUN_Z_TAB_") + TabNumberWord(Tab));
    ProcGetValueByID = proc(QStringLiteral("PR_POBIERZ_WARTOSC_TAB%1").arg(Tab));
    // The first module of a tab keeps the slot; a further instance works but is not found through
    // ModuleTab.
    if (g_modules[Tab] == nullptr)
        g_modules[Tab] = this;
    ApplyOptions(options);
}

TModuleTab::~TModuleTab()
{
    // An instance that was never registered must not clear the slot of the one that was.
    if (g_modules[m_tab] == this)
        g_modules[m_tab] = nullptr;
}

// The configured tables are indexed from 0, so tab 2 reads entry 1. The result may be null,
// without options or with an empty entry, and callers check for it.
const TCnfTable *TModuleTab::Table() const
{
    return m_options ? m_options->DictionaryTables[size_t(m_tab - 1)].get() : nullptr;
}

// Can be called again after a settings change. A null argument keeps the options already held and
// just applies them once more.
void TModuleTab::ApplyOptions(TWeightOpt *Options)
{
    if (Options)
        m_options = Options;
    TWeightOpt *o = m_options;
    TDictDataSource *grid = Tab.Source;
    // The list has a province column only in tabs 2 to 6. This step needs no station options, so
    // it comes before the early return.
    if (m_tab <= 6)
        grid->SetFieldVisible(QStringLiteral("WOJEWODZTWO"), ProvinceTabNumber == m_tab);
    if (!o)
        return;
    const TCnfTable *t = Table();
    const bool active = t && t->Active;
    // The option names run one ahead of the tab number: tab 2 reads SubTab3..., tab 3 SubTab4...,
    // tab 4 SubTab5... and tab 5 SubTab6....
    switch (m_tab) {
    case 2:
        for (const char *f : {"ADRES", "KOD_POCZTOWY", "MIEJSCOWOSC", "NIP"})
            grid->SetFieldVisible(QLatin1String(f), active && o->SubTab3AddressIsActive);
        grid->SetFieldVisible(QStringLiteral("KARTA_RFID"), active && o->SubTab3RFIDIsActive);
        // The size column stays hidden whatever the options say, though it is still selected and
        // saved.
        grid->SetFieldVisible(QStringLiteral("WIELKOSC"), false);
        break;
    case 3: {
        const QString names[] = {o->SubTab4Field1Name, o->SubTab4Field2Name, o->SubTab4Field3Name};
        const QString fields[] = {QStringLiteral("WARTOSC_2"), QStringLiteral("WARTOSC_3"), QStringLiteral("WARTOSC_4")};
        for (int i = 0; i < 3; ++i) {
            if (o->SubTab4FieldsIsActive) {
                grid->SetFieldLabel(fields[i], names[i]);
                CmbGrid.Source->SetFieldLabel(fields[i], names[i]);
                // An unnamed second or third field is hidden: with the names "Kolor", "" and
                // "Typ", WARTOSC_3 disappears and WARTOSC_4 is shown.
                if (i > 0)
                    grid->SetFieldVisible(fields[i], !names[i].isEmpty());
            } else {
                grid->SetFieldVisible(fields[i], false);
                CmbGrid.Source->SetFieldVisible(fields[i], false);
            }
        }
        break;
    }
    case 4:
    case 5: {
        // Tabs four and five both have two extra fields and differ only in the options they read.
        const bool on = m_tab == 4 ? o->SubTab5FieldsIsActive : o->SubTab6FieldsIsActive;
        const QString n1 = m_tab == 4 ? o->SubTab5Field1Name : o->SubTab6Field1Name;
        const QString n2 = m_tab == 4 ? o->SubTab5Field2Name : o->SubTab6Field2Name;
        if (on) {
            grid->SetFieldLabel(QStringLiteral("WARTOSC_2"), n1);
            grid->SetFieldLabel(QStringLiteral("WARTOSC_3"), n2);
            grid->SetFieldVisible(QStringLiteral("WARTOSC_3"), !n2.isEmpty());
        } else {
            grid->SetFieldVisible(QStringLiteral("WARTOSC_2"), false);
            grid->SetFieldVisible(QStringLiteral("WARTOSC_3"), false);
        }
        break;
    }
    default:
        break;
    }
}

// Runs in three steps: close the list, put the sort clause into the query text, then bind and
// open. A null or inactive filter searches without restriction values: empty id lists, mode 0 and
// dates 0.
void TModuleTab::SearchTab(const QString &Text, const QString &OrderBy, const TElemFilterItem *Filter, bool ShowDeleted)
{
    const TTabDescription &d = Description(m_tab);
    const bool active = Filter && Filter->IsActive;
    // The list's transaction stays as it is for the search that follows.
    if (RunDbOperationInCallersTransaction(Tab.Trans, false, [&] {
            if (Tab.Query->Active())
                Tab.Query->Close();
            return true;
        }).Failed)
        return;
    // The result is not checked: after a refused clause the list still opens, unsorted.
    TModuleCustomer::ApplyOrderBy(Tab.Query, OrderBy);
    const bool opened = RunSearch(Tab, [&](TDbQuery &q) {
        q.ParamByName(QStringLiteral("TEKST")).SetAsString(Text);
        if (d.NrRej)
            q.ParamByName(QStringLiteral("NR_REJ")).SetAsString(QString());
        if (m_tab == 3)
            q.ParamByName(QStringLiteral("USUNIETE")).SetAsInteger(ShowDeleted ? 1 : 0);
        // Tabs seven to eleven have none of the parameters below in their text.
        if (!d.Filtered)
            return;
        q.ParamByName(QStringLiteral("KLIENT_IDS")).SetAsString(active ? Filter->GetCustomerIdsText() : QString());
        q.ParamByName(QStringLiteral("PRODUKT_IDS")).SetAsString(active ? Filter->GetProductIdsText() : QString());
        q.ParamByName(QStringLiteral("SZUKAJ")).SetAsInteger(active ? Filter->SearchMode : 0);
        SetParamDelphiDateTime(q.ParamByName(QStringLiteral("DATA_START")), active ? Filter->DateFrom : 0);
        SetParamDelphiDateTime(q.ParamByName(QStringLiteral("DATA_STOP")), active ? Filter->DateTo : 0);
    });
    if (opened)
        Tab.Query->First();
}

// ParentId counts only in tabs three and four; the other tabs ignore it. Plate, customer and
// product are likewise ignored from tab six on.
void TModuleTab::SearchCmbGrid(int ParentId, const QString &Text, const QString &Plate, int CustomerId, int ProductId)
{
    const TTabDescription &d = Description(m_tab);
    RunSearch(CmbGrid, [&](TDbQuery &q) {
        if (m_tab == 3)
            q.ParamByName(QStringLiteral("ID_TAB_2_IN")).SetAsInteger(ParentId);
        // The built-in record 1 of tab three stands for no parent: any parent then.
        if (m_tab == 4)
            q.ParamByName(QStringLiteral("ID_TAB_3_IN")).SetAsInteger(ParentId == 1 ? 0 : ParentId);
        q.ParamByName(QStringLiteral("TEKST")).SetAsString(Text);
        // One flag covers three parameters, because the pickers that take the plate are the same
        // ones that take both id lists.
        if (d.NrRej) {
            q.ParamByName(QStringLiteral("NR_REJ")).SetAsString(Plate);
            q.ParamByName(QStringLiteral("KLIENT_IDS")).SetAsString(IdText(CustomerId));
            q.ParamByName(QStringLiteral("PRODUKT_IDS")).SetAsString(IdText(ProductId));
        }
    });
}

// Same sequence as SearchTab, and it does nothing for a tab without a simple picker.
void TModuleTab::SearchSimple(const QString &Text, const QString &OrderBy)
{
    if (!HasSimpleGrid())
        return;
    // The list's transaction stays as it is for the search that follows.
    if (RunDbOperationInCallersTransaction(SimpleGrid.Trans, false, [&] {
            if (SimpleGrid.Query->Active())
                SimpleGrid.Query->Close();
            return true;
        }).Failed)
        return;
    TModuleCustomer::ApplyOrderBy(SimpleGrid.Query, OrderBy);
    if (RunSearch(SimpleGrid, [&](TDbQuery &q) { q.ParamByName(QStringLiteral("TEKST")).SetAsString(Text); }))
        SimpleGrid.Query->First();
}

void TModuleTab::CloseSimpleSearch()
{
    if (HasSimpleGrid())
        CloseSearch(SimpleGrid);
}

// Gives the procedure's ID_ELEM as it stands, or -2 when codes are obligatory and the code is
// blank. That check runs before any database work, and a code of spaces counts as blank; the code
// is otherwise passed on untrimmed.
int TModuleTab::SaveRecord(const TTabRecord &r)
{
    if (m_options && m_options->ElemOnlyWithCode && r.Code.trimmed().isEmpty())
        return -2;
    const TTabDescription &d = Description(m_tab);
    return RunDbOperation(TransOperation, 0, [&] {
        TDbStoredProc *p = ProcAddNew;
        auto P = [p](const QString &n) -> TDbParam & { return p->ParamByName(n); };
        P(QStringLiteral("UNIQ_KOD")).SetAsInteger(m_options && m_options->ElemUniqueCode ? 1 : 0);
        P(QStringLiteral("ID")).SetAsInteger(r.Id);
        SetParamText(P(QStringLiteral("KOD")), r.Code, 25);
        SetParamText(P(QStringLiteral("WARTOSC")), r.Value, 255);
        P(QStringLiteral("USUNIETY")).SetAsInteger(0);
        P(QStringLiteral("ID_OD")).Clear();
        P(QStringLiteral("ID_UN")).Clear();
        // Each optional group is bound only where the description says the add procedure has it.
        if (d.Province)
            SetParamIdOrNull(P(QStringLiteral("ID_WOJEWODZTWO")), r.ProvinceId);
        if (d.Parent)
            SetParamIdOrNull(P(QLatin1String(d.Parent)), r.ParentId);
        if (d.Type)
            SetParamIdOrNull(P(QStringLiteral("ID_TYP")), r.TypeId);
        const QString *values[] = {&r.Value2, &r.Value3, &r.Value4};
        // Index 0 maps to WARTOSC_2. Tab four, with two extra values, fills WARTOSC_2 and
        // WARTOSC_3 and leaves Value4 unused.
        for (int i = 0; i < d.ExtraValues; ++i)
            SetParamText(P(QStringLiteral("WARTOSC_%1").arg(i + 2)), *values[i], 255);
        if (d.Address) {
            SetParamText(P(QStringLiteral("ADRES")), r.Address, 255);
            SetParamText(P(QStringLiteral("KOD_POCZTOWY")), r.PostCode, 255);
            SetParamText(P(QStringLiteral("MIEJSCOWOSC")), r.Town, 255);
            SetParamText(P(QStringLiteral("NIP")), r.Nip, 255);
            SetParamText(P(QStringLiteral("KARTA_RFID")), r.Rfid, 50);
            SetParamDecimal(P(QStringLiteral("WIELKOSC")), r.Size, 2);
        }
        // Looked up with FindParam, not ParamByName, since the user parameter is treated as
        // optional.
        if (TDbParam *u = p->FindParam(QStringLiteral("ID_USER")))
            u->SetAsInteger(CurrentUserOrDefault().Id);
        p->ExecProc();
        const int id = Int(P(QStringLiteral("ID_ELEM")));
        // Only a successful edit is logged; a new record has r.Id 0 and leaves no entry here. The
        // entry is given TransOperation, the transaction of the save itself.
        if (id > 0 && r.Id > 0 && ModuleLogs) {
            const TCnfTable *t = Table();
            // Code and value are filled in by one arg call, so a code such as "A%3" is not taken
            // for a placeholder. Record 7 with code K1 and value Piasek logs "[7] K1 Piasek".
            ModuleLogs->AddLog(0, 10, 1, strtxtLogInfo_DictEdit + QLatin1Char(' ') + (t ? t->Name : QString()),
                               QStringLiteral("[%1] %2 %3").arg(r.Id).arg(r.Code, r.Value), false, TransOperation);
        }
        return id;
    });
}

// Not for tab three, whose records are marked as deleted and restored through SetDeleted.
bool TModuleTab::DeleteRecord(int Id)
{
    if (m_tab == 3)
        return false;
    // A record still referred to is not deleted: WYNIK > 0 rolls back.
    return RunDbOperationCommitIf(TransOperation, false, [](bool done) { return done; }, [&] {
        ProcDel->ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        ProcDel->ExecProc();
        return Int(ProcDel->ParamByName(QStringLiteral("WYNIK"))) <= 0;
    });
}

// Tab three only. It uses the same delete procedure as DeleteRecord, with USUNIETY telling the
// direction: 1 marks the record, 0 restores it.
bool TModuleTab::SetDeleted(int Id, bool Restore)
{
    if (m_tab != 3)
        return false;
    // A refusal (the built-in record, a record that is not there) is reported too,
    // rolled back.
    return RunDbOperationCommitIf(TransOperation, false, [](bool done) { return done; }, [&] {
        ProcDel->ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        ProcDel->ParamByName(QStringLiteral("USUNIETY")).SetAsInteger(Restore ? 0 : 1);
        ProcDel->ExecProc();
        // WYNIK of 0 or less is success and commits; a positive value gives false.
        return Int(ProcDel->ParamByName(QStringLiteral("WYNIK"))) <= 0;
    });
}

// One procedure serves every tab that has a default, so the tab number goes in as NR_TAB and the
// procedure object is local to the call.
bool TModuleTab::SetDefault(int Id)
{
    if (!HasDefault() || Id <= 0)
        return false;
    TDbStoredProc p;
    return RunDbOperationCommitIf(TransOperation, false, [](bool done) { return done; }, [&] {
        PrepareStoredProc(&p, TransOperation, QStringLiteral("PR_TAB_USTAW_DOMYSLNY"));
        p.ParamByName(QStringLiteral("NR_TAB")).SetAsInteger(m_tab);
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        p.ExecProc();
        // STATUS reads the other way round from WYNIK above: here a positive value is success, and
        // 0 or less returns false, which rolls back.
        if (Int(p.ParamByName(QStringLiteral("STATUS"))) <= 0)
            return false;
        if (ModuleLogs) {
            const TCnfTable *t = Table();
            ModuleLogs->AddLog(0, 10, 1, strtxtLogInfo_DictEdit + QLatin1Char(' ') + (t ? t->Name : QString()),
                               QStringLiteral("[%1] %2").arg(Id).arg(strtxtLogInfo_DictDefault), false,
                               TransOperation);
        }
        return true;
    });
}

// Tab three only; runs in a transaction of its own, not in TransOperation.
bool TModuleTab::DeleteFromDate(TDateTime Date)
{
    if (m_tab != 3)
        return false;
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbStoredProc p;
    return RunDbOperation(&trans, false, [&] {
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_TAB_3_USUN_OD_DATY"));
        SetParamDelphiDateTime(p.ParamByName(QStringLiteral("DATA_OD")), Date);
        p.ExecProc();
        const bool ok = Int(p.ParamByName(QStringLiteral("STATUS"))) > 0;
        trans.Commit(); // a failing commit is a failure of the call
        return ok;
    });
}

// Fills Items with the tab three records under one tab two record. The list is emptied first, so
// another tab gives an empty list, and an error while reading leaves the records read so far.
void TModuleTab::GetChildren(int TabTwoId, QList<TSimpleItem> &Items)
{
    Items.clear();
    if (m_tab != 3)
        return;
    TDbTransaction trans;
    InitTransaction(&trans);
    // Declared after the transaction, so it is destroyed before it.
    TDbQuery q;
    RunDbOperation(&trans, 0, [&] {
        PrepareQuery(&q, &trans,
                     QStringLiteral("select ID, KOD, WARTOSC from PR_TAB3_SZUKAJ('', '', 0, null, null, 0, '', '', :ID_TAB_2_IN)"));
        q.ParamByName(QStringLiteral("ID_TAB_2_IN")).SetAsInteger(TabTwoId);
        q.Open();
        while (!q.Eof()) {
            TSimpleItem it;
            it.Id = Int(q.FieldByName(QStringLiteral("ID")));
            it.Code = Text(q.FieldByName(QStringLiteral("KOD")));
            it.Name = Text(q.FieldByName(QStringLiteral("WARTOSC")));
            Items << it;
            q.Next();
        }
        q.Close();
        return 1;
    });
}

// The value text, empty when the call fails before it is read. CardNumber is used only in tab two
// and IncludeDeleted only in tab three.
QString TModuleTab::GetValue(int Id, const QString &CardNumber, bool IncludeDeleted, double *Mass)
{
    QString value;
    RunDbOperation(TransOperation, 0, [&] {
        TDbStoredProc *p = ProcGetValueByID;
        p->ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        if (m_tab == 2)
            SetParamText(p->ParamByName(QStringLiteral("RFID")), CardNumber, 50);
        if (m_tab == 3)
            p->ParamByName(QStringLiteral("USUNIETY")).SetAsInteger(IncludeDeleted ? 1 : 0);
        p->ExecProc();
        value = Text(p->ParamByName(QStringLiteral("WARTOSC")));
        // Mass is optional and written only for tab three after a successful call; otherwise the
        // caller's variable keeps its content. A null mass reads as 0.
        if (m_tab == 3 && Mass) {
            const TDbValue &m = p->ParamByName(QStringLiteral("WARTOSC_FLOAT"));
            *Mass = m.IsNull() ? 0.0 : m.AsFloat();
        }
        return 1;
    });
    return value;
}

// The two extra values are read for tab five only. For another tab they come back empty and the
// main value is read by GetValue.
QString TModuleTab::GetValues(int Id, QString &Value2, QString &Value3)
{
    // Cleared before anything else, so a failed call does not leave the caller with texts from an
    // earlier record.
    Value2.clear();
    Value3.clear();
    if (m_tab != 5)
        return GetValue(Id);
    QString value;
    RunDbOperation(TransOperation, 0, [&] {
        ProcGetValueByID->ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        ProcGetValueByID->ExecProc();
        value = Text(ProcGetValueByID->ParamByName(QStringLiteral("WARTOSC")));
        Value2 = Text(ProcGetValueByID->ParamByName(QStringLiteral("WARTOSC_2")));
        Value3 = Text(ProcGetValueByID->ParamByName(QStringLiteral("WARTOSC_3")));
        return 1;
    });
    return value;
}
