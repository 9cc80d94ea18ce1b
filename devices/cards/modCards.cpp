/*
 * Reads and writes the card register through stored procedures and feeds the grids that list cards
 * and their products. Lookups fill a card record through readCard, while edits bind the record to
 * procedure parameters and write their log row in the same transaction. Single operations run as a
 * body handed to RunDbOperation; the grid lists instead keep their transaction open from a refresh
 * until the matching close call. Moving the cursor of QCardsProducts reloads QProductsForCards.
 * The transactions and queries are members shared between calls, so an operation closes a shared
 * query before setting its parameters again.
 */
#include "devices/cards/modCards.h"

#include <QCoreApplication>
#include <QTableView>

#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykFieldRoles.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"

// Set by the module's constructor and cleared by its destructor, so it is null until a module is
// made.
TModuleCard *ModuleCard = nullptr;

TModuleCard *EnsureModuleCard()
{
    // The new object is not assigned here because the constructor registers itself in ModuleCard.
    // The application object owns it, so this has to be called while that object exists; otherwise
    // the module gets no owner.
    if (!ModuleCard)
        new TModuleCard(QCoreApplication::instance());
    return ModuleCard;
}

// ---- grid model ----------------------------------------------------------------

TCardGridModel::TCardGridModel(TDbDataSet *dataSet, QList<Field> fields, QObject *parent)
    : TDbGridModel(parent), m_fields(std::move(fields))
{
    SetDataSet(dataSet);
    applyHeaders();
}

// The name is compared without regard to case. An unknown name gives -1, which the label and
// visibility methods below test before they touch m_fields.
int TCardGridModel::FieldColumn(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TCardGridModel::SetFieldLabel(const QString &name, const QString &label)
{
    const int c = FieldColumn(name);
    // Headers are rebuilt only when the label really changes, and an unknown field is ignored, so
    // repeated calls cost little.
    if (c >= 0 && m_fields[c].Label != label) {
        m_fields[c].Label = label;
        applyHeaders();
    }
}

// Only records the flag. A view shows the change after ApplyColumns is called for it.
void TCardGridModel::SetFieldVisible(const QString &name, bool visible)
{
    const int c = FieldColumn(name);
    if (c >= 0)
        m_fields[c].Visible = visible;
}

bool TCardGridModel::FieldVisible(const QString &name) const
{
    const int c = FieldColumn(name);
    return c >= 0 && m_fields[c].Visible;
}

QString TCardGridModel::FieldLabel(const QString &name) const
{
    const int c = FieldColumn(name);
    return c >= 0 ? m_fields[c].Label : QString();
}

void TCardGridModel::ApplyColumns(QTableView *view) const
{
    if (!view)
        return;
    // Works because column i of the model is entry i of m_fields. Hidden fields keep their column,
    // so indexes do not move when visibility changes.
    for (int i = 0; i < m_fields.size(); ++i)
        view->setColumnHidden(i, !m_fields[i].Visible);
}

QVariant TCardGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_fields.size()) {
        // Two extra roles let a view ask for the database name and the visibility of a column.
        // Other roles, and rows, go to the base model.
        if (role == FieldNameRole)
            return m_fields[section].Name;
        if (role == FieldVisibleRole)
            return m_fields[section].Visible;
    }
    return TDbGridModel::headerData(section, orientation, role);
}

// Hands the base model two parallel lists, names and labels, built in one pass so that they stay
// the same length and order.
void TCardGridModel::applyHeaders()
{
    QStringList names, labels;
    for (const Field &f : m_fields) {
        names << f.Name;
        labels << f.Label;
    }
    SetColumns(names, labels);
}

// ---- helpers ---------------------------------------------------------------------

namespace {

// For plain ASCII names and SQL only. The Polish column titles in ApplyLabels go through fromUtf8
// instead, since Latin-1 would garble them.
QString S(const char *s)
{
    return QString::fromLatin1(s);
}

using vykdb::Date;
using vykdb::Dec;
using vykdb::Flag;
using vykdb::Int;
using vykdb::Real;
using vykdb::Text;

// Text longer than maxLength is cut without notice, so the limit given at each call decides how
// much of the value reaches the database.
void SetText(TDbParam &p, const QString &text, int maxLength)
{
    p.SetAsString(text.left(maxLength));
}

void SetTextOrNull(TDbParam &p, const QString &text, int maxLength)
{
    // Only a truly empty text becomes NULL; one made of blanks is stored as it is.
    if (text.isEmpty())
        p.Clear();
    else
        p.SetAsString(text.left(maxLength));
}

void SetIdOrNull(TDbParam &p, int id)
{
    // Ids start at 1, so 0 and negative values mean "no link" and are sent as NULL rather than as
    // a number.
    if (id < 1)
        p.Clear();
    else
        p.SetAsInteger(id);
}

// Masses go as exact decimals of two places, rounded half away from zero.
void SetMass(TDbParam &p, const TDecimal &kg)
{
    p.SetAsDecimal(kg, 2);
}

// This list yields both the select statement and the grid columns, so a name added here must also
// be an output column of the procedure. The third value false hides the column.
QList<TCardGridModel::Field> CardListFields()
{
    QList<TCardGridModel::Field> f = {
        {S("ID"), QString(), false},
        {S("NR_KARTY"), QString()},
        {S("ID_ZESTAWU"), QString()},
        {S("ID_KLIENT"), QString(), false},
        {S("NR_REJESTRACYJNY"), QString()},
        {S("NAZWA_FIRMY"), QString()},
        {S("ADRES"), QString()},
        {S("KOD_POCZTOWY"), QString()},
        {S("NIP_NR_DOWODU"), QString()},
    };
    for (int n = 1; n <= TCardRec::TabCount; ++n)
        f.push_back({QStringLiteral("ID_TAB_%1").arg(n), QString(), false});
    for (int n = 1; n <= TCardRec::InfoCount; ++n)
        f.push_back({QStringLiteral("INFO_%1").arg(n), QString()});
    // The list procedures put the number in the middle, as in TAB_1_WARTOSC, while the card
    // procedures read by readCard put it last, as in TAB_WARTOSC_1.
    for (int n = 1; n <= TCardRec::TabCount; ++n)
        f.push_back({QStringLiteral("TAB_%1_WARTOSC").arg(n), QString()});
    f.push_back({S("AXAPTA_ID"), QString(), false});
    f.push_back({S("MASA_MIN"), QString()});
    return f;
}

// Same double use as CardListFields, but the key is called ID_KARTY_ZBL here; RefreshCardsProducts
// and the scroll handler look it up by that name.
QList<TCardGridModel::Field> CardsProductsFields()
{
    QList<TCardGridModel::Field> f = {
        {S("ID_KARTY_ZBL"), QString(), false}, {S("NR_KARTY"), QString()},     {S("NR_REJESTRACYJNY"), QString()},
        {S("NAZWA_FIRMY"), QString()},         {S("ADRES"), QString()},        {S("KOD_POCZTOWY"), QString()},
        {S("NIP_NR_DOWODU"), QString()},
    };
    for (int n = 1; n <= TCardRec::TabCount; ++n)
        f.push_back({QStringLiteral("TAB_%1_WARTOSC").arg(n), QString()});
    for (int n = 1; n <= TCardRec::InfoCount; ++n)
        f.push_back({QStringLiteral("INFO_%1").arg(n), QString()});
    return f;
}

// Names the columns in list order, for example "select ID, NR_KARTY, ... from
// PR_KARTA_LISTA_SZUKAJ(:TEKST)", so the query and its grid model cannot drift apart.
QString SelectList(const QList<TCardGridModel::Field> &fields, const QString &from)
{
    QStringList names;
    for (const auto &f : fields)
        names << f.Name;
    return QStringLiteral("select ") + names.join(QStringLiteral(", ")) + QStringLiteral(" from ") + from;
}

TDbTransaction *NewTransaction(QObject *owner)
{
    auto *t = new TDbTransaction(owner);
    InitTransaction(t);
    return t;
}

} // namespace

// ---- module ----------------------------------------------------------------------

TModuleCard::TModuleCard(QObject *owner) : QObject(owner)
{
    // Registration happens here, which EnsureModuleCard relies on. A second module would take over
    // the pointer.
    ModuleCard = this;
    // The objects below are children of the module and are freed with it. Separate transactions
    // keep the kinds of work apart: ending a card edit does not end the transaction of an open
    // list.
    TransCardWgt = NewTransaction(this);
    ProcGetCardById = new TDbStoredProc(this);
    ProcGetCardByIdFromTable = new TDbStoredProc(this);
    QGetCardByCarNumber = new TDbQuery(this);
    TransCardEdit = NewTransaction(this);
    ProcAddNewCard = new TDbStoredProc(this);
    ProcDelCard = new TDbStoredProc(this);
    ProcAddFromAssembly = new TDbStoredProc(this);
    TransList = NewTransaction(this);
    QCardList = new TDbQuery(this);
    TransVehicleTara = NewTransaction(this);
    ProcGetVehTara = new TDbStoredProc(this);
    TransCardsProdOper = NewTransaction(this);
    ProcCardsProdInsert = new TDbStoredProc(this);
    QProdForCard = new TDbQuery(this);
    TransCardsProducts = NewTransaction(this);
    QCardsProducts = new TDbQuery(this);
    QProductsForCards = new TDbQuery(this);

    const auto listFields = CardListFields();
    // The grid queries are only prepared here; RefreshCardList and RefreshCardsProducts give the
    // search text and open them.
    PrepareQuery(QCardList, TransList, SelectList(listFields, S("PR_KARTA_LISTA_SZUKAJ(:TEKST)")));
    DSCardList = new TCardGridModel(QCardList, listFields, this);
    DSCardList->SetFloatDecimals(S("MASA_MIN"), 2);

    const auto prodFields = CardsProductsFields();
    PrepareQuery(QCardsProducts, TransCardsProducts, SelectList(prodFields, S("PR_KARTY_DO_WAZENIA_SELECT(:TEKST)")));
    DsCardsProducts = new TCardGridModel(QCardsProducts, prodFields, this);
    // Shares the transaction of QCardsProducts, so CloseProductLists ends both lists with one
    // commit.
    PrepareQuery(QProductsForCards, TransCardsProducts,
                 S("select ID, ID_KARTY_ZBL, ID_PRODUKT, PRODUKT_KOD, PRODUKT_NAZWA "
                   "from PR_KARTY_PRODUKTY_SELECT(:ID_KARTY_ZBL_IN, 0)"));
    DsProductsForCards = new TCardGridModel(QProductsForCards,
                                            {{S("ID"), QString(), false},
                                             {S("ID_KARTY_ZBL"), QString(), false},
                                             {S("ID_PRODUKT"), QString(), false},
                                             {S("PRODUKT_KOD"), QString()},
                                             {S("PRODUKT_NAZWA"), QString()}},
                                            this);
    // Reads a single row, and passes 1 as the procedure's second argument where the grid query
    // above passes 0. GetFirstCardProduct uses it.
    PrepareQuery(QProdForCard, TransCardsProdOper,
                 S("select first 1 ID, ID_KARTY_ZBL, ID_PRODUKT, PRODUKT_KOD, PRODUKT_NAZWA "
                   "from PR_KARTY_PRODUKTY_SELECT(:ID_KARTY_ZBL_IN, 1)"));
    // The products follow the cards' cursor.
    connect(QCardsProducts, &TDbDataSet::AfterScroll, this, &TModuleCard::QCardsProductsAfterScroll);
    // Comes after the three models are made, because the label table points at them.
    ApplyLabels();
}

TModuleCard::~TModuleCard()
{
    // The pointer is cleared only if it still names this object, so destroying an older module
    // leaves a newer one registered.
    if (ModuleCard == this)
        ModuleCard = nullptr;
}

void TModuleCard::ApplyLabels()
{
    // Fields not named in this table, such as INFO_1, keep the label they already have. Running
    // the method again is harmless, because SetFieldLabel skips equal texts.
    const struct {
        TCardGridModel *Model;
        const char *Field;
        const char *Label;
    } labels[] = {
        {DSCardList, "NR_KARTY", "Nr karty/ pilota/ kod"},
        {DSCardList, "ID_ZESTAWU", "ID zestawu"},
        {DSCardList, "NR_REJESTRACYJNY", "Pojazd/ Wagon"},
        {DSCardList, "NAZWA_FIRMY", "Nazwa"},
        {DSCardList, "ADRES", "Adres"},
        {DSCardList, "KOD_POCZTOWY", "Kod pocztowy/ Miejscowość"},
        {DSCardList, "NIP_NR_DOWODU", "Nip/ Nr dowodu"},
        {DSCardList, "MASA_MIN", "Masa min."},
        {DsCardsProducts, "NR_KARTY", "Nr karty"},
        {DsCardsProducts, "NR_REJESTRACYJNY", "Nr rejestracyjny"},
        {DsCardsProducts, "NAZWA_FIRMY", "Nazwa firmy"},
        {DsCardsProducts, "ADRES", "Adres"},
        {DsCardsProducts, "KOD_POCZTOWY", "Kod pocztowy"},
        {DsCardsProducts, "NIP_NR_DOWODU", "Nip/Nr dowodu"},
        {DsProductsForCards, "PRODUKT_KOD", "KOD"},
        {DsProductsForCards, "PRODUKT_NAZWA", "Produkt"},
    };
    for (const auto &l : labels)
        l.Model->SetFieldLabel(S(l.Field), QString::fromUtf8(l.Label));
}

// Fills the record from either kind of source. The caller clears the record first, as fields not
// read here keep their value.
void TModuleCard::readCard(TDbDataSet *from, TCardRec &c, const QString &numberField, bool readWeighing)
{
    // A field is tried first and a parameter second, so the same code serves the row of an open
    // query and the output parameters of an executed procedure.
    auto F = [from](const QString &n) { return from->FindField(n) ? from->FindField(n) : from->FindParam(n); };
    auto f = [&](const char *n) { return F(S(n)); };
    c.Id = Int(f("ID"));
    c.DataSetId = Text(f("ID_ZESTAWU"));
    c.CustomerId = Int(f("ID_KLIENT"));
    // The number's name is an argument because the sources differ: NR_KARTY in two of the lookups,
    // NR_KARTY_ZBL in the one by id.
    c.CardNumber = Text(F(numberField));
    c.PlateNumber = Text(f("NR_REJESTRACYJNY"));
    c.TrailerNumber = Text(f("NR_NACZEPY"));
    c.CustomerCode = Text(f("KOD_FIRMY"));
    c.CustomerName = Text(f("NAZWA_FIRMY"));
    c.CustomerAddress = Text(f("ADRES"));
    c.CustomerPostCode = Text(f("KOD_POCZTOWY"));
    c.CustomerTaxId = Text(f("NIP_NR_DOWODU"));
    // Database names count from 1 and the arrays from 0: ID_TAB_1 goes to TabId[0].
    for (int n = 1; n <= TCardRec::TabCount; ++n) {
        c.TabId[n - 1] = Int(F(QStringLiteral("ID_TAB_%1").arg(n)));
        c.TabCode[n - 1] = Text(F(QStringLiteral("KOD_TAB_%1").arg(n)));
        c.TabValue[n - 1] = Text(F(QStringLiteral("TAB_WARTOSC_%1").arg(n)));
    }
    for (int n = 1; n <= TCardRec::InfoCount; ++n)
        c.Info[n - 1] = Text(F(QStringLiteral("INFO_%1").arg(n)));
    c.ReceiptIssue = Int(f("PRZYJECIE_WYDANIE"));
    c.SingleMode = Flag(f("WAZENIE_POJEDYNCZE"));
    c.DoubleMode = Flag(f("WAZENIE_PODWOJNE"));
    c.TareMode = Flag(f("TAROWANIE"));
    c.NoTerminalWeighing = Flag(f("BRAK_WAZ_TERMINAL"));
    c.Minutes = Int(f("MINUT"));
    c.CompanyId = Int(f("ID_FIRMA_LICENCJA"));
    c.TransitId = Int(f("ID_TRANZYT"));
    // Only the lookup by vehicle asks for this; after the other two WeighingId stays as Clear left
    // it.
    if (readWeighing)
        c.WeighingId = Int(f("ID_WAZENIA"));
    c.IsMaster = Flag(f("IS_MASTER"));
    c.DirtKg = Dec(f("ZANIECZYSZCZENIE_KG"));
    c.DirtPercent = Dec(f("ZANIECZYSZCZENIE_PROC"));
    c.AxleTypeId = Int(f("ID_OSIE_TYPY"));
    c.WasteId = Int(f("ID_ODPADU"));
    c.DeclaredNet = Dec(f("NETTO_DEKLAROWANE"));
    c.SingleUse = Flag(f("JEDNORAZOWA"));
    c.MySqlId = Int(f("ID_MYSQL"));
    c.MinMass = Dec(f("MASA_MIN"));
    c.ActiveFrom = Date(f("AKTYWNA_OD"));
    c.ActiveTo = Date(f("AKTYWNA_DO"));
    c.Density = Dec(f("GESTOSC"));
}

int TModuleCard::FindCardIdByNumber(const QString &Number)
{
    // Uses a transaction of its own, so the check does not touch the shared ones. The procedure
    // object lives inside the body and is therefore gone before the transaction it refers to.
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, 0, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &t, S("PR_SPRAWDZ_NR_KARTY"));
        SetText(p.ParamByName(S("NR_KARTY")), Number, 50);
        p.ExecProc();
        return Int(&p.ParamByName(S("ID")));
    });
}

bool TModuleCard::LoadCardByNumber(const QString &Number, TCardRec &Card)
{
    // Cleared before anything can fail, so an unsuccessful lookup never leaves the previous card's
    // data in the record.
    Card.Clear();
    // A blank number is refused without asking the database. Only this test trims; the number
    // itself is sent as given, cut to 50 characters.
    if (Number.trimmed().isEmpty())
        return false;
    return RunDbOperation(TransCardWgt, false, [&] {
        PrepareStoredProc(ProcGetCardById, TransCardWgt, S("PR_KARTA_POBIERZ_DANE"));
        SetText(ProcGetCardById->ParamByName(S("NR_KARTY_ZBL")), Number, 50);
        ProcGetCardById->ExecProc();
        readCard(ProcGetCardById, Card, S("NR_KARTY"), false);
        // The procedure runs whether or not the card exists, so success is judged by the id it
        // returned.
        return Card.Id > 0;
    });
}

// Works like LoadCardByNumber with the same transaction, but through a procedure keyed by the
// card's id.
bool TModuleCard::LoadCardById(int Id, TCardRec &Card)
{
    Card.Clear();
    return RunDbOperation(TransCardWgt, false, [&] {
        PrepareStoredProc(ProcGetCardByIdFromTable, TransCardWgt, S("PR_KARTA_POBIERZ_BY_ID"));
        ProcGetCardByIdFromTable->ParamByName(S("ID_KARTY")).SetAsInteger(Id);
        ProcGetCardByIdFromTable->ExecProc();
        readCard(ProcGetCardByIdFromTable, Card, S("NR_KARTY_ZBL"), false);
        return Card.Id > 0;
    });
}

// Searches by plate, by wagon set or by both. With Card given it stops at the first match, which
// also goes to List if there is one; with List alone it collects every match.
void TModuleCard::LoadCardsByVehicle(const QString &Plate, int WagonSetId, TCardRecList *List, TCardRec *Card)
{
    if (List)
        List->clear();
    if (Card)
        Card->Clear();
    // Nothing to search for, or nowhere to put the result. The outputs are already empty at this
    // point.
    if ((Plate.trimmed().isEmpty() && WagonSetId == 0) || (!List && !Card))
        return;
    RunDbOperation(TransCardWgt, 0, [&] {
        // An earlier run that broke off could have left this shared query open, so it is closed
        // before being prepared again.
        QGetCardByCarNumber->Close();
        PrepareQuery(QGetCardByCarNumber, TransCardWgt,
                     S("select * from PR_KARTA_POBIERZ_BY_CAR(:NR_POJAZDU, :ID_SKLAD_ZESTAW, :TYLKO_1)"));
        SetText(QGetCardByCarNumber->ParamByName(S("NR_POJAZDU")), Plate, 200);
        QGetCardByCarNumber->ParamByName(S("ID_SKLAD_ZESTAW")).SetAsInteger(WagonSetId);
        // Tells the procedure that one row is enough; the break in the loop below keeps to the
        // same rule on this side.
        QGetCardByCarNumber->ParamByName(S("TYLKO_1")).SetAsInteger(Card ? 1 : 0);
        QGetCardByCarNumber->Open();
        while (!QGetCardByCarNumber->Eof()) {
            TCardRec rec;
            // Reads straight into the caller's record when there is one, otherwise into a fresh
            // record for each row, so no value carries over between rows.
            TCardRec &target = Card ? *Card : rec;
            readCard(QGetCardByCarNumber, target, S("NR_KARTY"), true);
            if (List)
                List->push_back(target);
            if (Card)
                break;
            QGetCardByCarNumber->Next();
        }
        QGetCardByCarNumber->Close();
        return 0;
    });
}

bool TModuleCard::SaveCardTerminals(int CardId, const TCardTerminalList &Terminals, TDbTransaction *Transaction)
{
    // Joins the caller's transaction, or starts it if needed, but never commits: the caller ends
    // it. AddCard relies on this to store the card and its terminals together.
    if (!Transaction->Active())
        Transaction->StartTransaction();
    TDbStoredProc p;
    PrepareStoredProc(&p, Transaction, S("PR_TERMINAL_KARTY_INSERT_UPDATE"));
    // Deleted entries are sent as well, with their flag set, since the procedure learns of a
    // removal only that way. An error leaves by exception and stops the remaining entries.
    for (const TItemCardTerminal &t : Terminals) {
        p.ParamByName(S("ID_KARTY")).SetAsInteger(CardId);
        p.ParamByName(S("ID_FIELD")).SetAsInteger(t.FieldId);
        p.ParamByName(S("AKTYWNY")).SetAsInteger(t.Active ? 1 : 0);
        p.ParamByName(S("USUNIETY")).SetAsInteger(t.Deleted ? 1 : 0);
        p.ExecProc();
    }
    return true;
}

void TModuleCard::logCard(const QString &what, int id, const QString &number, const QString &plate, TDbTransaction *t)
{
    // Without a log module the operation goes on and no row is written.
    if (!ModuleLogs)
        return;
    // A row that cannot be written fails the store with it: the register and its
    // log agree.
    QStringList parts{QStringLiteral("[%1]").arg(id)};
    // Blank parts are left out so that no double spaces appear: id 12 with number "A7" and no
    // plate gives "[12] A7".
    for (const QString &p : {number.trimmed(), plate.trimmed()})
        if (!p.isEmpty())
            parts << p;
    // A result of 0 counts as failure. The exception leaves the body passed to RunDbOperation, so
    // the change being logged does not complete without its row.
    if (ModuleLogs->AddLog(0, 10, 1, what, parts.join(QLatin1Char(' ')), false, t) == 0)
        throw EDatabaseError(ModuleLogs->LastError.isEmpty() ? S("event log") : ModuleLogs->LastError);
}

// Stores the card, then its terminals, then the log row, all in TransCardEdit. The id comes back
// only as the result; Card.Id is not updated.
int TModuleCard::AddCard(TCardRec &Card, const TCardTerminalList *Terminals)
{
    if (Card.CustomerId == 0)
        Card.CustomerId = 1;
    if (Card.TabId[0] == 0)
        Card.TabId[0] = 1;
    return RunDbOperation(TransCardEdit, 0, [&] {
        TDbStoredProc *p = ProcAddNewCard;
        PrepareStoredProc(p, TransCardEdit, S("PR_KARTA_DODAJ_NEW"));
        auto P = [p](const char *n) -> TDbParam & { return p->ParamByName(QLatin1String(n)); };
        P("ID").SetAsInteger(Card.Id);
        SetText(P("ID_ZESTAWU"), Card.DataSetId, 50);
        SetText(P("NR_KARTY_ZBL"), Card.CardNumber, 50);
        SetText(P("NR_REJESTRACYJNY"), Card.PlateNumber, 50);
        P("ID_KLIENT").SetAsInteger(Card.CustomerId);
        P("MINUT").SetAsInteger(Card.Minutes);
        P("ID_FIRMA_LICENCJA").SetAsInteger(Card.CompanyId);
        SetText(P("NR_NACZEPY"), Card.TrailerNumber, 50);
        P("PRZYJECIE_WYDANIE").SetAsInteger(Card.ReceiptIssue);
        P("WAZENIE_POJEDYNCZE").SetAsInteger(Card.SingleMode ? 1 : 0);
        P("WAZENIE_PODWOJNE").SetAsInteger(Card.DoubleMode ? 1 : 0);
        P("TAROWANIE").SetAsInteger(Card.TareMode ? 1 : 0);
        P("BRAK_WAZ_TERMINAL").SetAsInteger(Card.NoTerminalWeighing ? 1 : 0);
        P("IS_MASTER").SetAsInteger(Card.IsMaster ? 1 : 0);
        P("JEDNORAZOWA").SetAsInteger(Card.SingleUse ? 1 : 0);
        // An axle type below 1 becomes NULL, unlike the customer, which is sent as a plain number
        // because it was given a value above.
        SetIdOrNull(P("ID_OSIE_TYPY"), Card.AxleTypeId);
        SetMass(P("NETTO_DEKLAROWANE"), Card.DeclaredNet);
        SetMass(P("MASA_MIN"), Card.MinMass);
        for (int n = 1; n <= TCardRec::TabCount; ++n)
            SetIdOrNull(p->ParamByName(QStringLiteral("ID_TAB_%1").arg(n)), Card.TabId[n - 1]);
        for (int n = 1; n <= TCardRec::InfoCount; ++n)
            SetTextOrNull(p->ParamByName(QStringLiteral("INFO_%1").arg(n)), Card.Info[n - 1], 255);
        SetParamDelphiDateTime(P("AKTYWNA_OD"), Card.ActiveFrom);
        SetParamDelphiDateTime(P("AKTYWNA_DO"), Card.ActiveTo);
        P("ID_USER").SetAsInteger(CurrentUserOrDefault().Id);
        p->ExecProc();
        const int id = Int(&P("NEW_ID"));
        // Terminals refer to the card by id, so they can be stored only after the procedure has
        // returned it. An id of 0 or less skips both them and the log row.
        if (id > 0 && Terminals && !Terminals->isEmpty())
            SaveCardTerminals(id, *Terminals, TransCardEdit);
        if (id > 0)
            logCard(strtxtLogInfo_CardEdit, id, Card.CardNumber, Card.PlateNumber, TransCardEdit);
        return id;
    });
}

bool TModuleCard::DeleteCard(int Id, bool OnlyCardNumber)
{
    return RunDbOperation(TransCardEdit, false, [&] {
        // The row names the data set as it was before the delete.
        QString number, plate;
        {
            // Read inside the same transaction and before the delete, as the values may be gone
            // afterwards. The inner scope closes and destroys the query before the procedure runs.
            TDbQuery q;
            PrepareQuery(&q, TransCardEdit,
                         S("select NR_KARTY_ZBL, NR_REJESTRACYJNY from KARTY where ID = :ID"));
            q.ParamByName(S("ID")).SetAsInteger(Id);
            q.Open();
            // If no such card exists both texts stay empty, and the log row holds just the id in
            // brackets.
            if (!q.Eof()) {
                number = Text(q.FindField(S("NR_KARTY_ZBL")));
                plate = Text(q.FindField(S("NR_REJESTRACYJNY")));
            }
            q.Close();
        }
        PrepareStoredProc(ProcDelCard, TransCardEdit, S("PR_KARTA_DEL"));
        ProcDelCard->ParamByName(S("ID")).SetAsInteger(Id);
        // The same flag chooses what the procedure removes and which log text is used below, so
        // the two have to stay in step.
        ProcDelCard->ParamByName(S("ONLY_CARD_NBR")).SetAsInteger(OnlyCardNumber ? 1 : 0);
        ProcDelCard->ExecProc();
        logCard(OnlyCardNumber ? strtxtLogInfo_CardNumberDelete : strtxtLogInfo_CardDelete, Id, number, plate,
                TransCardEdit);
        // True means that the delete and its log row went through without an error, not that a
        // card with this id existed.
        return true;
    });
}

int TModuleCard::FindCardByPlate(const QString &Plate)
{
    return RunDbOperation(TransCardEdit, 0, [&] {
        PrepareStoredProc(ProcAddFromAssembly, TransCardEdit, S("PR_KARTA_SZUKAJ_PO_NUMERZE"));
        SetText(ProcAddFromAssembly->ParamByName(S("NUMER_REJESTRACYJNY")), Plate, 50);
        ProcAddFromAssembly->ExecProc();
        const int found = Int(&ProcAddFromAssembly->ParamByName(S("ISTNIEJE")));
        // Anything below 1 is folded to 0, so callers need to test only for a positive result.
        return found > 0 ? found : 0;
    });
}

TDecimal TModuleCard::GetVehicleTare(const QString &Plate)
{
    return RunDbOperation(TransVehicleTara, TDecimal(), [&] {
        PrepareStoredProc(ProcGetVehTara, TransVehicleTara, S("PR_POBIERZ_TARE_SAMOCHODU"));
        // Plates are cut at 200 characters here and in LoadCardsByVehicle, but at 50 in AddCard
        // and FindCardByPlate.
        SetText(ProcGetVehTara->ParamByName(S("NR_REJESTRACYJNY")), Plate, 200);
        ProcGetVehTara->ExecProc();
        return Dec(&ProcGetVehTara->ParamByName(S("TARA")));
    });
}

// Replaces the list with the card's terminal rows. Transaction and query are local, so it can be
// called while a shared transaction is in use.
void TModuleCard::LoadCardTerminals(int CardId, TCardTerminalList &List)
{
    List.clear();
    TDbTransaction t;
    InitTransaction(&t);
    RunDbOperation(&t, 0, [&] {
        TDbQuery q;
        PrepareQuery(&q, &t, S("select * from PR_TERMINAL_KARTY_SELECT(:ID_KARTY_IN)"));
        q.ParamByName(S("ID_KARTY_IN")).SetAsInteger(CardId);
        q.Open();
        while (!q.Eof()) {
            TItemCardTerminal item;
            item.Id = Int(q.FindField(S("ID")));
            item.CardId = Int(q.FindField(S("ID_KARTY")));
            item.FieldId = Int(q.FindField(S("ID_FIELD")));
            // Any positive number counts as active; 0 and below do not.
            item.Active = Int(q.FindField(S("AKTYWNY"))) > 0;
            List.push_back(item);
            q.Next();
        }
        return 0;
    });
}

// One procedure serves both new and existing lines, told apart by LineId, and the line's id comes
// back as NEW_ID. The status, order and weighing values are passed through unchanged.
int TModuleCard::SaveCardProduct(int LineId, int CardId, int ProductId, int Status, int OrderMove, int WeighingId)
{
    return RunDbOperation(TransCardsProdOper, 0, [&] {
        TDbStoredProc *p = ProcCardsProdInsert;
        PrepareStoredProc(p, TransCardsProdOper, S("PR_KARTY_PRODUKTY_INSERT_UPDATE"));
        p->ParamByName(S("ID")).SetAsInteger(LineId);
        p->ParamByName(S("ID_KARTY_ZBL")).SetAsInteger(CardId);
        p->ParamByName(S("ID_PRODUKT")).SetAsInteger(ProductId);
        p->ParamByName(S("STATUS")).SetAsInteger(Status);
        p->ParamByName(S("LP_STATUS")).SetAsInteger(OrderMove);
        p->ParamByName(S("ID_USER")).SetAsInteger(CurrentUserOrDefault().Id);
        p->ParamByName(S("ID_WAZENIA")).SetAsInteger(WeighingId);
        p->ExecProc();
        return Int(&p->ParamByName(S("NEW_ID")));
    });
}

int TModuleCard::GetFirstCardProduct(int CardId, QString &ProductName)
{
    ProductName.clear();
    // The name is collected here and handed over only with a positive id, so ProductName stays
    // empty when there is no product or the read fails.
    QString name;
    const int id = RunDbOperation(TransCardsProdOper, 0, [&] {
        QProdForCard->Close();
        // The query was prepared once in the constructor, so only its parameter changes between
        // calls; it has to be closed before that.
        QProdForCard->ParamByName(S("ID_KARTY_ZBL_IN")).SetAsInteger(CardId);
        QProdForCard->Open();
        int found = 0;
        if (!QProdForCard->Eof()) {
            found = Int(QProdForCard->FindField(S("ID_PRODUKT")));
            name = Text(QProdForCard->FindField(S("PRODUKT_NAZWA")));
        }
        QProdForCard->Close();
        return found;
    });
    if (id > 0)
        ProductName = name;
    return id;
}

void TModuleCard::RefreshCardList(const QString &SearchText, int CardId)
{
    try {
        // The transaction is kept open after the refresh because the grid goes on reading from the
        // open query. CloseCardList ends it.
        if (!TransList->Active())
            TransList->StartTransaction();
        QCardList->Close();
        SetText(QCardList->ParamByName(S("TEKST")), SearchText, 1020);
        QCardList->Open();
        if (CardId > 0) {
            // With controls off, attached views do not follow every step of the search for the
            // wanted card.
            QCardList->DisableControls();
            QCardList->First();
            // The column index is looked up once, outside the loop, instead of by name for each
            // row.
            const int f = QCardList->FieldIndex(S("ID"));
            while (!QCardList->Eof() && Int(&QCardList->Fields(f)) != CardId)
                QCardList->Next();
            QCardList->EnableControls();
        }
    } catch (const EDatabaseError &) {
        // An error in the middle of the search would otherwise leave the grid frozen, so the
        // controls are switched on again before the error is dropped.
        if (QCardList->ControlsDisabled())
            QCardList->EnableControls();
    }
}

// Closes the query before committing the transaction it reads in; if either step fails, the
// transaction is rolled back. Safe to call when no transaction was started, as the commit is
// skipped.
void TModuleCard::CloseCardList()
{
    try {
        QCardList->Close();
        if (TransList->Active())
            TransList->Commit();
    } catch (const EDatabaseError &) {
        TransList->Rollback();
    }
}

void TModuleCard::RefreshCardsProducts(const QString &SearchText, int CardId)
{
    try {
        if (!TransCardsProducts->Active())
            TransCardsProducts->StartTransaction();
        QCardsProducts->Close();
        SetText(QCardsProducts->ParamByName(S("TEKST")), SearchText, 1020);
        QCardsProducts->Open();
        if (CardId > 0) {
            // Besides sparing the views, this stops the scroll handler from reading the products
            // of every card passed on the way, since it returns while controls are off.
            QCardsProducts->DisableControls();
            QCardsProducts->First();
            const int f = QCardsProducts->FieldIndex(S("ID_KARTY_ZBL"));
            bool found = false;
            while (!QCardsProducts->Eof()) {
                if (Int(&QCardsProducts->Fields(f)) == CardId) {
                    found = true;
                    break;
                }
                QCardsProducts->Next();
            }
            // When the wanted card is not in the filtered list the cursor goes back to the first
            // row instead of resting past the end.
            if (!found)
                QCardsProducts->First();
            QCardsProducts->EnableControls();
        }
        // Called directly because the scrolls during the search were skipped. It has to follow
        // EnableControls, or it would return at once and the products would not match the card.
        QCardsProductsAfterScroll();
    } catch (const EDatabaseError &) {
        if (QCardsProducts->ControlsDisabled())
            QCardsProducts->EnableControls();
    }
}

void TModuleCard::QCardsProductsAfterScroll()
{
    // The products are read while the cards' cursor walks with its controls off
    // only once it stops.
    if (QCardsProducts->ControlsDisabled())
        return;
    // Database errors are kept inside, since this also runs as a signal handler in the middle of a
    // cursor move.
    try {
        // Closed before the check below, so that an empty or closed card list leaves the product
        // list empty instead of showing the products of an earlier card.
        QProductsForCards->Close();
        if (!QCardsProducts->Active() || QCardsProducts->Eof())
            return;
        // The two lists share this transaction, so it is started here only if no refresh has done
        // so already.
        if (!TransCardsProducts->Active())
            TransCardsProducts->StartTransaction();
        QProductsForCards->ParamByName(S("ID_KARTY_ZBL_IN"))
            .SetAsInteger(Int(QCardsProducts->FindField(S("ID_KARTY_ZBL"))));
        QProductsForCards->Open();
    } catch (const EDatabaseError &) {
    }
}

void TModuleCard::CloseProductLists()
{
    try {
        // The dependent list closes first, then the cards, and only then is their shared
        // transaction committed; an error on the way rolls it back instead.
        QProductsForCards->Close();
        QCardsProducts->Close();
        if (TransCardsProducts->Active())
            TransCardsProducts->Commit();
    } catch (const EDatabaseError &) {
        TransCardsProducts->Rollback();
    }
}
